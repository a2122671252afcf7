#pragma once
// The game font at each pixel size it is drawn at, and white textures of drawn text lines (plain and
// outlined). Tinting is left to the caller's colour mod, so a line is rasterised once whatever its colour.
// Both caches are bounded; old text lines are dropped first.
#include <map>
#include <string>

#include "engine/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    FontCache(SDL_Renderer* renderer, std::string fontPath);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool Usable(int px);
    // Width in pixels of one line of text at px; an estimate when the font is missing.
    float Measure(const std::string& text, int px);
    float LineSkip(int px);
    // A white texture of the line; outlinePx > 0 gives the outline's texture. Null when nothing to draw.
    const Line* Get(const std::string& text, int px, int outlinePx);
    size_t CachedLines() const { return _lines.Size(); }
    const std::string& LastError() const { return _error; }

private:
    TTF_Font* Font(int px);

    struct Key {
        std::string text;
        int px, outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    SDL_Renderer* _renderer;
    std::string _fontPath;
    std::string _error;
    bool _failed = false;
    LruCache<int, TTF_Font*> _fonts;
    LruCache<Key, Line, KeyHash> _lines;
    // Widths already measured: text is laid out again every frame, and shaping a line is costly.
    LruCache<Key, float, KeyHash> _widths;
};

}  // namespace engine
