#pragma once
// The game's fonts at each pixel size they are drawn at, and white textures of drawn text lines (plain
// and outlined). The first font draws what it covers; each other glyph is drawn from the first
// fallback font that has it (the CJK fonts, the shown language's own first), so a line is cut into runs
// by font and never shows a box where some font has the glyph. Tinting is left to the caller's colour
// mod, so a line is rasterised once whatever its colour. Both caches are bounded; old lines go first.
#include <string>
#include <vector>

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

    // fallbackPaths may name files that do not exist (a build without them): those faces are skipped.
    FontCache(SDL_Renderer* renderer, std::string fontPath, std::vector<std::string> fallbackPaths = {});
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Which fallback comes first for shared CJK characters: the face of this language ("ja", "ko",
    // "zh_CN"); any other code keeps the listed order.
    void Prefer(const std::string& language);
    bool Usable(int px);
    // Width in pixels of one line of text at px; an estimate when the font is missing.
    float Measure(const std::string& text, int px);
    float LineSkip(int px);
    // A white texture of the line; outlinePx > 0 gives the outline's texture. Null when nothing to draw.
    const Line* Get(const std::string& text, int px, int outlinePx);
    // The characters of text that no font can draw, as UTF-8 (empty when every one is covered).
    std::string Missing(const std::string& text);
    size_t CachedLines() const { return _lines.Size(); }
    const std::string& LastError() const { return _error; }

private:
    struct Run {
        int face;
        std::string text;
    };
    TTF_Font* Font(int face, int px);
    std::vector<Run> Runs(const std::string& text, int px);

    struct Key {
        std::string text;
        int px, outline, order;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    SDL_Renderer* _renderer;
    std::vector<std::string> _paths;  // face 0 is the game font
    std::vector<bool> _absent;        // faces whose file could not be opened
    std::vector<int> _order;          // fallback faces in the order they are asked
    int _orderId = 0;
    std::string _error;
    bool _failed = false;
    LruCache<int, TTF_Font*> _fonts;  // key: face * 1024 + px
    LruCache<Key, Line, KeyHash> _lines;
    // Widths already measured: text is laid out again every frame, and shaping a line is costly.
    LruCache<Key, float, KeyHash> _widths;
};

}  // namespace engine
