#pragma once
// Turned sprites drawn by the software rasteriser, kept as finished premultiplied images: a piece drawn
// again with the same texture, tint and placement (to the sub-pixel) is blended from its image instead
// of filtered texel by texel, so a board at rest costs about what an upright one does. A piece is kept
// only when it is seen again in a later frame, so a single screenshot or a swinging bar (drawn in
// several regions of one frame) allocates nothing, and the images share a fixed byte budget, stalest
// first out.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/SoftwareRaster.h"

namespace engine {

class RotationCache {
public:
    struct Key {
        const SDL_Surface* texture;
        SoftwareRaster::Mapping map;  // for the target's pixels
        float u0, v0, u1, v1;
        uint8_t tint[4];
        int width, height;
        // Where the image's top-left corner lies on the target: the image holds exactly what drawing
        // there directly gives, so a frame drawn in parts equals one drawn whole.
        int x, y;
        bool operator==(const Key& o) const;
    };

    explicit RotationCache(size_t byteBudget) : _budget(byteBudget) {}
    ~RotationCache();
    RotationCache(const RotationCache&) = delete;
    RotationCache& operator=(const RotationCache&) = delete;

    struct Image {
        SDL_Surface* pixels = nullptr;  // null: seen once, not drawn yet
        std::vector<int> rows;          // SoftwareRaster::CoveredRows of the pixels
    };
    // The finished image for the key, drawing it now when it was asked for in an earlier frame; null the
    // first time (the caller draws directly) or when it cannot be kept. `frame` counts the frames drawn.
    const Image* Get(const Key& key, uint64_t frame);
    void Clear();

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        Image image;
        uint64_t seen = 0;  // the frame it was first asked for in
    };
    void Trim();

    size_t _budget;
    size_t _bytes = 0;
    size_t _seenOnly = 0;     // entries without an image
    std::list<Entry> _order;  // most recent first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
};

}  // namespace engine
