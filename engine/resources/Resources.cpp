/*
 * Turns a template name into a node tree. A builder registered under the exact name comes first;
 * otherwise loaders are tried in registration order and the first whose prefix starts the name
 * decides. Exists and Build follow the same order, and Instantiate hands Build's tree to the
 * world.
 */
#include "engine/resources/Resources.h"

#include "engine/core/World.h"

namespace engine {

void Resources::RegisterPrefab(const std::string& name, Builder builder) {
    _prefabs[name] = std::move(builder);
}

void Resources::RegisterLoader(const std::string& prefix, Loader loader,
                               std::function<bool(const std::string&)> exists) {
    _loaders.push_back({prefix, std::move(loader), std::move(exists)});
}

bool Resources::Exists(const std::string& name) const {
    if (_prefabs.count(name)) return true;
    for (auto& l : _loaders)
        if (name.rfind(l.prefix, 0) == 0) return !l.exists || l.exists(name);
    return false;
}

std::unique_ptr<Node> Resources::Build(const std::string& name) {
    _lastError.clear();
    if (auto it = _prefabs.find(name); it != _prefabs.end()) return it->second(_world);
    // The first match is final even when it fails: with "Levels/" registered before
    // "Levels/Bonus/", the second loader is never reached.
    for (auto& l : _loaders)
        if (name.rfind(l.prefix, 0) == 0) {
            std::string error;
            auto node = l.load(_world, name, error);
            if (!node) {
                // A loader may return null without a reason; LastError still gets a text.
                _lastError = error.empty() ? "template '" + name + "' could not be loaded" : error;
                _world.GetLog().Error(_lastError);
            }
            return node;
        }
    _lastError = "template '" + name + "' does not exist";
    _world.GetLog().Error(_lastError);
    return nullptr;
}

Node* Resources::Instantiate(const std::string& name, Node* parent) {
    auto node = Build(name);
    if (!node) return nullptr;
    return _world.Adopt(std::move(node), parent);
}

std::filesystem::path Resources::AssetPath(const std::string& relative) const {
    return _world.GetAssetsDir() / relative;
}

}  // namespace engine
