#pragma once
// Helpers of the render tests: a temp folder per test and small PNG files made in code.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace render_test {

struct Rgba {
    Uint8 r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::filesystem::path TempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() /
               ("pinfall-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A PNG whose columns are painted with the given colours, left to right, in equal bands.
inline void WritePng(const std::filesystem::path& file, int w, int h, const std::vector<Rgba>& bands) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const int n = static_cast<int>(bands.size());
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{i * w / n, 0, (i + 1) * w / n - i * w / n, h};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, bands[i].r, bands[i].g, bands[i].b, bands[i].a));
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The pixels of a PNG, read back with origin bottom-left like the render device's coordinates.
class Image {
public:
    explicit Image(const std::filesystem::path& file) {
        SDL_Surface* raw = IMG_Load(file.string().c_str());
        if (!raw) return;
        _s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Image() {
        if (_s) SDL_FreeSurface(_s);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    bool Loaded() const { return _s != nullptr; }
    int Width() const { return _s ? _s->w : 0; }
    int Height() const { return _s ? _s->h : 0; }
    Rgba At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(_s->pixels) + (_s->h - 1 - y) * _s->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* _s = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace render_test
