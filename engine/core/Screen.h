#pragma once
// The output surface: its pixel size and the letterboxed viewport the game draws into.
namespace engine {

struct ViewRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    ViewRect viewport{0, 0, 1080, 1920};

    // Narrowest and widest aspect (width / height) the game fills; beyond them it letterboxes.
    static constexpr float kMinAspect = 9.0f / 20.0f;
    static constexpr float kMaxAspect = 3.0f / 4.0f;
    void Resize(int w, int h);
};

}  // namespace engine
