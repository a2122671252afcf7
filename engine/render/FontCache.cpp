#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kMaxFontSizes = 24;
constexpr size_t kMaxWidths = 2048;
constexpr size_t kMaxTextLines = 256;
}  // namespace

size_t FontCache::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.px) * 1000003u) ^
           (static_cast<size_t>(k.outline) << 20);
}

FontCache::FontCache(SDL_Renderer* renderer, std::string fontPath)
    : _renderer(renderer),
      _fontPath(std::move(fontPath)),
      _fonts(kMaxFontSizes, [](TTF_Font*& f) { TTF_CloseFont(f); }),
      _lines(kMaxTextLines, [](Line& l) { SDL_DestroyTexture(l.texture); }),
      _widths(kMaxWidths, nullptr) {
    if (TTF_Init() != 0) {
        _failed = true;
        _error = std::string("text engine: ") + TTF_GetError();
    }
}

FontCache::~FontCache() {
    _lines.Clear();
    _fonts.Clear();
    if (!_failed) TTF_Quit();
}

TTF_Font* FontCache::Font(int px) {
    if (_failed) return nullptr;
    if (TTF_Font** f = _fonts.Find(px)) return *f;
    TTF_Font* font = TTF_OpenFont(_fontPath.c_str(), px);
    if (!font) {
        // One missing font file means every size is missing: stop retrying.
        _failed = true;
        _error = "font " + _fontPath + ": " + TTF_GetError();
        return nullptr;
    }
    return _fonts.Put(px, font);
}

bool FontCache::Usable(int px) { return Font(px) != nullptr; }

float FontCache::Measure(const std::string& text, int px) {
    const Key key{text, px, 0};
    if (const float* known = _widths.Find(key)) return *known;
    TTF_Font* font = Font(px);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return static_cast<float>(text.size()) * static_cast<float>(px) * 0.55f;
    return _widths.Put(key, static_cast<float>(w));
}

float FontCache::LineSkip(int px) {
    TTF_Font* font = Font(px);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(px) * 1.2f;
}

const FontCache::Line* FontCache::Get(const std::string& text, int px, int outlinePx) {
    if (text.empty()) return nullptr;
    Key key{text, px, outlinePx};
    if (Line* hit = _lines.Find(key)) return hit->texture ? hit : nullptr;
    TTF_Font* font = Font(px);
    if (!font) return nullptr;
    TTF_SetFontOutline(font, std::max(0, outlinePx));
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    Line line;
    if (surface) {
        line.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        if (line.texture) {
            SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
        }
    }
    // Lines that cannot be drawn are remembered too, so they are not retried every frame.
    Line& stored = _lines.Put(key, line);
    return stored.texture ? &stored : nullptr;
}

}  // namespace engine
