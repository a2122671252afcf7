#pragma once
// Every sprite of the game by name, read from art/sprites.json in the assets folder (metadata only; the
// image's pixel size from its PNG header, or from the entry's "size" where the list gives it).
// Code may also register sprites of its own (tests, generated art).
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class World;

class SpriteRegistry {
public:
    explicit SpriteRegistry(World& world);

    // Null when there is no such sprite.
    const Sprite* Get(const std::string& name) const;
    const Sprite* Register(Sprite sprite);
    size_t Count() const { return _sprites.size(); }
    // Loads (or reloads) a metadata file; false with the reason in error when it cannot be read.
    bool LoadFile(const std::string& path, std::string& error);

private:
    std::map<std::string, std::unique_ptr<Sprite>> _sprites;
};

}  // namespace engine
