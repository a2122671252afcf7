/*
 * Renders the same world over black and then over white, reads both frames back, and solves each
 * pixel pair for straight colour and alpha before saving.
 */
#include "engine/render/TransparentShot.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

uint32_t Channel(uint32_t px, int shift) {
    return (px >> shift) & 0xFFu;
}

// Over black a pixel is c * a; over white it is c * a + (1 - a).
uint32_t Unmix(uint32_t overBlack, uint32_t overWhite) {
    int diff = 0;
    for (int shift : {16, 8, 0})
        diff += static_cast<int>(Channel(overWhite, shift)) - static_cast<int>(Channel(overBlack, shift));
    // White minus black is 255 * (1 - a) in each channel, so the three are averaged. Half-covered
    // red gives (128,0,0) and (255,127,127): diff is 381, alpha 128.
    const int alpha = std::clamp(255 - (diff + 1) / 3, 0, 255);
    // Nothing was drawn here, and the colour division below needs a nonzero alpha.
    if (alpha == 0) return 0;
    uint32_t out = static_cast<uint32_t>(alpha) << 24;
    for (int shift : {16, 8, 0}) {
        const int c = std::min(255, static_cast<int>((Channel(overBlack, shift) * 255 + alpha / 2) /
                                                     static_cast<uint32_t>(alpha)));
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

}  // namespace

bool SaveTransparentShot(World& world, RenderDevice& device, const std::string& path, std::string& error) {
    RenderSystem renderer;
    std::vector<uint32_t> black, white;
    renderer.backgroundOverride = Color(0, 0, 0, 1);
    renderer.Render(world, device);
    // The black frame has to be read before the second Render draws on the same device.
    if (!device.ReadPixels(black, error)) return false;
    renderer.backgroundOverride = Color(1, 1, 1, 1);
    renderer.Render(world, device);
    if (!device.ReadPixels(white, error)) return false;
    for (size_t i = 0; i < black.size(); ++i) black[i] = Unmix(black[i], white[i]);
    return RenderDevice::SavePixelsPng(black, device.Width(), device.Height(), path, error);
}

}  // namespace engine
