#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kMaxFontSizes = 48;
constexpr size_t kMaxWidths = 2048;
constexpr size_t kMaxTextLines = 256;

// The next code point of UTF-8 text at i (advanced past it); a broken sequence gives U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}
// Lays a white text surface into dst at (x, y), keeping the stronger coverage where two overlap
// (the outlines of neighbouring runs): every pixel is white, only its alpha differs.
void MergeWhite(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? src
                         : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int row = 0; row < s->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int col = 0; col < s->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= dst->w) continue;
            const Uint32 a = std::max(in[col] >> 24, out[tx] >> 24);
            out[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    if (s != src) SDL_FreeSurface(s);
}

}  // namespace

size_t FontCache::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.px) * 1000003u) ^
           (static_cast<size_t>(k.outline) << 20) ^ (static_cast<size_t>(k.order) << 28);
}

FontCache::FontCache(SDL_Renderer* renderer, std::string fontPath, std::vector<std::string> fallbackPaths)
    : _renderer(renderer),
      _fonts(kMaxFontSizes, [](TTF_Font*& f) { TTF_CloseFont(f); }),
      _lines(kMaxTextLines, [](Line& l) { SDL_DestroyTexture(l.texture); }),
      _widths(kMaxWidths, nullptr) {
    _paths.push_back(std::move(fontPath));
    for (auto& p : fallbackPaths) _paths.push_back(std::move(p));
    _absent.assign(_paths.size(), false);
    for (int f = 1; f < static_cast<int>(_paths.size()); ++f) _order.push_back(f);
    if (TTF_Init() != 0) {
        _failed = true;
        _error = std::string("text engine: ") + TTF_GetError();
    }
}

FontCache::~FontCache() {
    // Fonts must be closed while the text library is still running, so both caches are emptied
    // here rather than by their own destructors, which run after this body.
    _lines.Clear();
    _fonts.Clear();
    if (!_failed) TTF_Quit();
}

void FontCache::Prefer(const std::string& language) {
    // The fallbacks are listed Japanese, Korean, Simplified Chinese (see SdlRenderDevice).
    static const char* const kFaces[] = {"ja", "ko", "zh_CN"};
    int first = 0;
    for (int i = 0; i < 3; ++i)
        if (language == kFaces[i]) first = i + 1;
    if (first == _orderId) return;
    _orderId = first;
    _order.clear();
    if (first > 0 && first < static_cast<int>(_paths.size())) _order.push_back(first);
    for (int f = 1; f < static_cast<int>(_paths.size()); ++f)
        if (f != first) _order.push_back(f);
}

TTF_Font* FontCache::Font(int face, int px) {
    if (_failed || _absent[static_cast<size_t>(face)]) return nullptr;
    const int key = face * 1024 + px;
    if (TTF_Font** f = _fonts.Find(key)) return *f;
    TTF_Font* font = TTF_OpenFont(_paths[static_cast<size_t>(face)].c_str(), px);
    if (!font) {
        // One missing font file means every size is missing: stop retrying.
        _absent[static_cast<size_t>(face)] = true;
        if (face == 0) {
            _failed = true;
            _error = "font " + _paths[0] + ": " + TTF_GetError();
        }
        return nullptr;
    }
    return _fonts.Put(key, font);
}

bool FontCache::Usable(int px) {
    return Font(0, px) != nullptr;
}

std::vector<FontCache::Run> FontCache::Runs(const std::string& text, int px) {
    std::vector<Run> runs;
    TTF_Font* primary = Font(0, px);
    for (size_t i = 0; i < text.size();) {
        const size_t from = i;
        const char32_t cp = NextCodePoint(text, i);
        int face = 0;
        // Spaces and controls stay with the run they are in; the game font takes what no font has.
        if (cp > 0x20 && primary && !TTF_GlyphIsProvided32(primary, cp)) {
            for (int f : _order) {
                TTF_Font* font = Font(f, px);
                if (font && TTF_GlyphIsProvided32(font, cp)) {
                    face = f;
                    break;
                }
            }
        }
        if (cp <= 0x20 && !runs.empty()) face = runs.back().face;
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().text.append(text, from, i - from);
    }
    return runs;
}

std::string FontCache::Missing(const std::string& text) {
    std::string out;
    const int px = 32;
    for (size_t i = 0; i < text.size();) {
        const size_t from = i;
        const char32_t cp = NextCodePoint(text, i);
        if (cp <= 0x20) continue;
        bool found = false;
        for (int f = 0; f < static_cast<int>(_paths.size()) && !found; ++f) {
            TTF_Font* font = Font(f, px);
            found = font && cp != 0xFFFD && TTF_GlyphIsProvided32(font, cp);
        }
        if (!found) out.append(text, from, i - from);
    }
    return out;
}

float FontCache::Measure(const std::string& text, int px) {
    if (!Font(0, px) || text.empty()) return static_cast<float>(text.size()) * static_cast<float>(px) * 0.55f;
    const Key key{text, px, 0, _orderId};
    if (const float* known = _widths.Find(key)) return *known;
    int total = 0;
    for (const Run& r : Runs(text, px)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(Font(r.face, px), r.text.c_str(), &w, &h) == 0) total += w;
    }
    return _widths.Put(key, static_cast<float>(total));
}

float FontCache::LineSkip(int px) {
    TTF_Font* font = Font(0, px);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(px) * 1.2f;
}

const FontCache::Line* FontCache::Get(const std::string& text, int px, int outlinePx) {
    if (text.empty()) return nullptr;
    Key key{text, px, outlinePx, _orderId};
    if (Line* hit = _lines.Find(key)) return hit->texture ? hit : nullptr;
    if (!Font(0, px)) return nullptr;
    // Each run is rendered in its font, then the runs are set side by side on the game font's baseline
    // and within its height, so a line in a fallback font sits where a line in the game font would.
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    const int o = std::max(0, outlinePx);
    // SDL_ttf draws an outline 2 * o larger than the glyph, the glyph o in from the top left (the caller
    // moves the outline back by o): so runs align by their fonts' plain ascents in both passes.
    const int ascent = TTF_FontAscent(Font(0, px));
    const int height = TTF_FontHeight(Font(0, px)) + 2 * o;
    int width = 0;
    bool fallback = false;
    for (const Run& r : Runs(text, px)) {
        TTF_Font* font = Font(r.face, px);
        const int a = TTF_FontAscent(font);
        TTF_SetFontOutline(font, o);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_SetFontOutline(font, 0);
        if (!s) continue;
        pieces.push_back({s, a});
        fallback = fallback || r.face != 0;
        width += s->w - (pieces.size() > 1 ? 2 * o : 0);
    }
    Line line;
    SDL_Surface* surface = nullptr;
    if (pieces.size() == 1 && !fallback) {
        surface = pieces[0].surface;
    } else if (!pieces.empty()) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        int x = 0;
        for (const Piece& p : pieces) {
            if (surface) MergeWhite(p.surface, surface, x, ascent - p.ascent);
            x += p.surface->w - 2 * o;
            SDL_FreeSurface(p.surface);
        }
    }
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
