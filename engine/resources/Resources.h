#pragma once
// Templates (prefabs) by name: code-built ones registered with a builder, and file-backed ones resolved
// by a loader for a name prefix (the level files). Instantiate builds a fresh detached tree and makes it
// live under the given parent.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class World;

class Resources {
public:
    using Builder = std::function<std::unique_ptr<Node>(World&)>;
    // Builds the template called name; returns null and fills error when it cannot.
    using Loader = std::function<std::unique_ptr<Node>(World&, const std::string& name, std::string& error)>;

    explicit Resources(World& world) : _world(world) {}

    void RegisterPrefab(const std::string& name, Builder builder);
    // Names starting with prefix are built by loader (for example "Levels/"); exists tells whether a
    // name has a template without building it (every name of the prefix when not given).
    void RegisterLoader(const std::string& prefix, Loader loader,
                        std::function<bool(const std::string&)> exists = {});
    bool Exists(const std::string& name) const;

    // A new detached instance, or null with the reason in LastError() (also logged as an error).
    std::unique_ptr<Node> Build(const std::string& name);
    // Builds and adopts under parent (a scene root when null); null when the template does not exist.
    Node* Instantiate(const std::string& name, Node* parent = nullptr);
    const std::string& LastError() const { return _lastError; }

    std::filesystem::path AssetPath(const std::string& relative) const;

    // Authored assets that are not node trees (configuration objects), by type and resource name.
    template <class T>
    void RegisterAsset(const std::string& name, std::function<std::shared_ptr<T>()> make) {
        _assets.insert_or_assign(name, AssetEntry{std::type_index(typeid(T)),
                                                  [make] { return std::static_pointer_cast<void>(make()); }});
    }
    // A fresh instance of the asset of that name and type, or null.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name) const {
        auto it = _assets.find(name);
        if (it == _assets.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(it->second.make());
    }

private:
    World& _world;
    std::map<std::string, Builder> _prefabs;
    struct LoaderEntry {
        std::string prefix;
        Loader load;
        std::function<bool(const std::string&)> exists;
    };
    std::vector<LoaderEntry> _loaders;
    struct AssetEntry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
    };
    std::map<std::string, AssetEntry> _assets;
    std::string _lastError;
};

}  // namespace engine
