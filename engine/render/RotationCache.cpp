/*
 * Keeps finished images of turned pieces in one recency list with a hash index into it. A first
 * request records only the key, and a request in a later frame draws the image; both kinds of
 * entry share the list, and Trim removes them from its far end. The index stores list iterators,
 * which stay valid while splice moves an entry to the front. The byte and key counts must change
 * together with the list, since Trim works from them alone.
 */
#include "engine/render/RotationCache.h"

#include <cstring>

namespace engine {

namespace {
constexpr size_t kMaxSeenOnly = 512;  // keys remembered without an image
size_t Bytes(const SDL_Surface* s) {
    return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
}
}  // namespace

bool RotationCache::Key::operator==(const Key& o) const {
    // The mapping is compared bit for bit, so the smallest sub-pixel shift makes a different key.
    return texture == o.texture && std::memcmp(&map, &o.map, sizeof map) == 0 && u0 == o.u0 && v0 == o.v0 &&
           u1 == o.u1 && v1 == o.v1 && std::memcmp(tint, o.tint, 4) == 0 && width == o.width &&
           height == o.height && x == o.x && y == o.y;
}

size_t RotationCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    const auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        h = (h ^ bits) * 0x100000001B3ull;
    };
    for (float f : {k.map.ua, k.map.ub, k.map.uc, k.map.va, k.map.vb, k.map.vc, k.u0, k.v0, k.u1, k.v1})
        mix(f);
    uint32_t t;
    std::memcpy(&t, k.tint, 4);
    h = (h ^ t) * 0x100000001B3ull ^ static_cast<size_t>(k.width) << 16 ^ static_cast<size_t>(k.height);
    return (h * 0x100000001B3ull) ^ static_cast<size_t>(static_cast<uint32_t>(k.x)) << 20 ^
           static_cast<size_t>(static_cast<uint32_t>(k.y));
}

RotationCache::~RotationCache() {
    Clear();
}

void RotationCache::Clear() {
    for (Entry& e : _order) SDL_FreeSurface(e.image.pixels);
    _order.clear();
    _index.clear();
    _bytes = 0;
    _seenOnly = 0;
}

const RotationCache::Image* RotationCache::Get(const Key& key, uint64_t frame) {
    const size_t need = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
    // One image may take a quarter of the budget at most. With 8 MiB, a 700 x 700 piece (1.96
    // million bytes) is kept and an 800 x 700 one (2.24 million) is refused.
    if (key.width <= 0 || key.height <= 0 || need > _budget / 4) return nullptr;
    auto it = _index.find(key);
    if (it == _index.end()) {
        _order.push_front({key, {}, frame});
        _index.emplace(key, _order.begin());
        ++_seenOnly;
        Trim();
        return nullptr;
    }
    _order.splice(_order.begin(), _order, it->second);
    Entry& e = _order.front();
    if (!e.image.pixels) {
        // Asked for again in the same frame (another region of it): drawn directly, clipped, as before.
        if (e.seen == frame) return nullptr;
        SDL_Surface* img =
            SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!img) return nullptr;
        SDL_FillRect(img, nullptr, 0);
        const SDL_Rect all{0, 0, key.width, key.height};
        // The key holds no clip, so the whole box is drawn here; the caller clips when it blends
        // the image.
        SoftwareRaster::Draw(img, all, key.texture, key.map, key.u0, key.v0, key.u1, key.v1, key.tint, key.x,
                             key.y, key.x + key.width - 1, key.y + key.height - 1, key.x, key.y);
        e.image = {img, SoftwareRaster::CoveredRows(img)};
        _bytes += Bytes(img);
        --_seenOnly;
        Trim();
        if (_order.empty() || _order.front().image.pixels == nullptr) return nullptr;
    }
    return &_order.front().image;
}

void RotationCache::Trim() {
    // The stalest keys seen without an image go first, beyond their count.
    for (auto it = _order.end(); _seenOnly > kMaxSeenOnly && it != _order.begin();) {
        // erase returns the entry behind the removed one, so the next step back lands on the entry
        // in front of it.
        --it;
        if (it->image.pixels) continue;
        _index.erase(it->key);
        it = _order.erase(it);
        --_seenOnly;
    }
    // Images beyond the budget go, stalest first; the newest one always stays.
    while (_bytes > _budget && _order.size() > 1) {
        auto last = std::prev(_order.end());
        while (last != _order.begin() && !last->image.pixels) --last;
        if (last == _order.begin()) break;
        // The size is read from the surface, so it is subtracted before the surface is freed.
        _bytes -= Bytes(last->image.pixels);
        SDL_FreeSurface(last->image.pixels);
        _index.erase(last->key);
        _order.erase(last);
    }
}

}  // namespace engine
