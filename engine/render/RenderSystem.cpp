#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

constexpr float kToastFade = 0.3f;

// A pill as quads: the middle rectangle and a fan over each round end.
void FillPill(RenderDevice& device, ViewRect r, Color c) {
    const float rad = std::min(r.h * 0.5f, r.w * 0.5f);
    const float cy = r.y + r.h * 0.5f;
    const Vec2 mid[4] = {
        {r.x + rad, r.y}, {r.x + r.w - rad, r.y}, {r.x + r.w - rad, r.y + r.h}, {r.x + rad, r.y + r.h}};
    device.FillQuad(mid, c);
    constexpr int kSteps = 8;
    constexpr float kPi = 3.14159265f;
    for (int side = 0; side < 2; ++side) {
        const Vec2 centre{side == 0 ? r.x + rad : r.x + r.w - rad, cy};
        // Angles run counter-clockwise, so the left half circle starts at the top (90 degrees) and
        // the right one at the bottom (-90), 22.5 degrees a step.
        const float start = side == 0 ? kPi * 0.5f : -kPi * 0.5f;
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = start + kPi * static_cast<float>(i) / kSteps;
            const float a1 = start + kPi * static_cast<float>(i + 1) / kSteps;
            const Vec2 p0 = centre + Vec2{std::cos(a0), std::sin(a0)} * rad;
            const Vec2 p1 = centre + Vec2{std::cos(a1), std::sin(a1)} * rad;
            // Repeating p1 turns the quad into one triangle, as its second half has no area.
            const Vec2 q[4] = {centre, p0, p1, p1};
            device.FillQuad(q, c);
        }
    }
}

}  // namespace

namespace {

// Appends the renderer's sort key to `keys`: the orders of its enabled sorting groups from the outermost
// down, then its own. Walked without collecting each node's groups into a list: this runs for every
// renderer each frame.
void AppendSortKey(const Renderer& renderer, std::vector<int>& keys) {
    const size_t start = keys.size();
    for (const Node* n = renderer.GetNode(); n; n = n->GetParent())
        for (const auto& c : n->GetAllComponents())
            if (const auto* g = detail::ComponentCast<SortingGroup>(c.get());
                g && g->GetNode() && g->IsEnabled()) {
                keys.push_back(g->sortingOrder);
                break;
            }
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end());
    keys.push_back(renderer.sortingOrder);
}

}  // namespace

std::vector<int> RenderSystem::SortKey(const Renderer& renderer) {
    std::vector<int> key;
    AppendSortKey(renderer, key);
    return key;
}

std::vector<Renderer*> RenderSystem::CollectSorted(World& world) {
    // Every key goes into one list of numbers, kept from frame to frame: no list per renderer per frame.
    struct Item {
        size_t at, size;
        Renderer* renderer;
    };
    thread_local std::vector<int> keys;
    thread_local std::vector<Item> items;
    keys.clear();
    items.clear();
    for (Renderer* r : world.FindObjectsOfType<Renderer>())
        if (r->IsEnabled()) {
            const size_t at = keys.size();
            AppendSortKey(*r, keys);
            items.push_back({at, keys.size() - at, r});
        }
    const int* k = keys.data();
    std::stable_sort(items.begin(), items.end(), [k](const Item& a, const Item& b) {
        return std::lexicographical_compare(k + a.at, k + a.at + a.size, k + b.at, k + b.at + b.size);
    });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.renderer);
    return out;
}

void RenderSystem::Render(World& world, RenderDevice& device) {
    const ViewRect vp = world.GetScreen().viewport;
    Camera* cam = Camera::GetMain(world);
    // A camera whose opaque background covers the whole surface is the clear itself: a full-screen fill
    // less, which counts where the drawing is done in software (a browser without a graphics chip).
    const bool backgroundIsClear = cam && !backgroundOverride && cam->backgroundColor.a >= 1 && vp.x <= 0 &&
                                   vp.y <= 0 && vp.x + vp.w >= static_cast<float>(device.Width()) &&
                                   vp.y + vp.h >= static_cast<float>(device.Height());
    device.SetClip(nullptr);
    // Whatever the viewport leaves uncovered keeps this colour, black unless overridden.
    device.Clear(backgroundIsClear ? cam->backgroundColor : backgroundOverride.value_or(Color::Black()));
    device.SetClip(&vp);
    if (cam) {
        if (!backgroundOverride && !backgroundIsClear) device.FillRect(vp, cam->backgroundColor);
        RenderContext ctx{world, device, *cam, cam->GetWorldToScreen(), cam->GetPixelsPerUnit()};
        for (Renderer* r : CollectSorted(world)) r->Draw(ctx);
    }
    if (uiHook) uiHook(world, device);
    if (!backgroundOverride) DrawToast(world, device);
    device.SetClip(nullptr);
}

void RenderSystem::DrawToast(World& world, RenderDevice& device) {
    const Toast* toast = world.GetServices().GetVisibleToast();
    if (!toast || toast->text.empty()) return;
    // With 0.15 seconds left, alpha is 0.15 / 0.3 = 0.5; at zero or less nothing is drawn.
    const double left = toast->seconds - (world.GetTime().GetRealtimeSinceStartup() - toast->shownAtRealTime);
    const float alpha = Clamp01(static_cast<float>(left / kToastFade));
    if (alpha <= 0) return;
    const ViewRect vp = world.GetScreen().viewport;
    const float k = vp.h / 1920.0f;  // the toast is laid out on the 1080 x 1920 reference
    TextStyle style;
    style.fontSize = 40 * k;
    style.color = Color::White().WithAlpha(alpha);
    const float maxText = vp.w - 160 * k;
    Vec2 text = device.MeasureText(toast->text, style, maxText);
    // Wrapped text reports its first line; a wrapped toast takes the full width.
    const float w = std::min(vp.w - 80 * k, (text.y > style.fontSize * 1.5f ? maxText : text.x) + 80 * k);
    // The padding is 20 reference pixels above and below and 40 on each side; a viewport 960 high
    // has k = 0.5, which halves them.
    const float h = text.y + 40 * k;
    const ViewRect pill{vp.x + (vp.w - w) * 0.5f, vp.y + 220 * k, w, h};
    FillPill(device, pill, Color{0.1f, 0.1f, 0.12f, 0.85f * alpha});
    device.DrawText(toast->text, style, Affine2::Translate({pill.x + w * 0.5f, pill.y + h * 0.5f}),
                    {w - 80 * k, h});
}

}  // namespace engine
