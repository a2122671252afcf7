/*
 * Measures a laid-out world and returns the result as JSON in window pixels. Measure brings the UI
 * layout up to date, then gathers the window and camera figures, the screws in bars, the framed
 * board, the click targets, the texts and the tutorial strip. UI corners go through the canvas and
 * world points through the main camera; rectangles from both then pass through FromScreen, which
 * turns y over. Without a camera the parts that depend on it come out as null, zero or empty, so
 * the report keeps its keys.
 */
#include "game/tools/LayoutReport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/LevelManager.h"
#include "game/ui/BoardFraming.h"
#include "game/ui/UIIngame.h"

namespace nGame::nTools {

namespace {

using nlohmann::json;

// Rounded to a hundredth of a pixel: enough for any check, and stable output.
double Round(double v) {
    // Scaling by 100 before rounding keeps two decimals: 12.3456 becomes 1234.56, then 1235, then
    // 12.35.
    return std::round(v * 100.0) / 100.0;
}

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;  // window pixels, origin top-left
    json Json() const {
        return {{"x", Round(x)}, {"y", Round(y)}, {"width", Round(w)}, {"height", Round(h)}};
    }
};

// Screen points are y up from the bottom of the window; the report's are y down from its top.
Rect FromScreen(engine::Vec2 lo, engine::Vec2 hi, float windowHeight) {
    // The upper edge in screen space becomes the top: in a window 800 high, a span from y 100 to
    // 300 gives y 500 and height 200.
    return {lo.x, windowHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
}

Rect UiRect(const engine::UISystem& ui, const engine::RectTransform& rt, float windowHeight) {
    // Starts inside out so that the first corner sets both ends. Taking the minimum and maximum of
    // the corners gives the enclosing upright box even when the element is rotated or mirrored.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const engine::Vec2 c : rt.GetWorldCorners()) {
        const engine::Vec2 p = ui.CanvasToScreen(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return FromScreen(lo, hi, windowHeight);
}

std::string PathOf(const engine::Node* n) {
    std::string path;
    // Climbs from the node to its root and puts each parent's name in front, so the path reads
    // root first, as in "Root/Panel/Button".
    for (; n; n = n->GetParent()) path = n->GetName() + (path.empty() ? "" : "/" + path);
    return path;
}

// A node counts as being under itself, and a null node is under nothing.
bool IsUnder(const engine::Node* n, const engine::Node* ancestor) {
    for (; n; n = n->GetParent())
        if (n == ancestor) return true;
    return false;
}

void Screws(engine::World& world, const engine::Camera* camera, json& out) {
    json list = json::array();
    double lo = 0, hi = 0;
    auto* level = nGameComponent::nLevel::Level::gInstance(world);
    if (level && camera) {
        const float ppu = camera->GetPixelsPerUnit();
        for (const auto& weak : level->screws) {
            const nGameComponent::nScrew::Screw* s = weak.Get();
            // Only screws still in a bar are measured; those already moved off, gone or hidden are
            // passed over.
            if (!s || !s->GetNode()->IsActiveInHierarchy() || s->currentState != eScrewState::InBar) continue;
            const engine::SpriteRenderer* head = s->renderers.empty() ? nullptr : s->renderers.front();
            if (!head || !head->sprite) continue;
            // World width times pixels per unit: a head drawn 0.8 wide at scale 1.5 with 50 pixels
            // per unit is 60 pixels across. The absolute value keeps a mirrored head positive.
            const double d = head->GetDrawSize().x * std::fabs(head->GetNode()->GetLossyScale().x) * ppu;
            // The screw is added to the list further down, so an empty list here means this is the
            // first one and it seeds both ends. With no screws both stay 0.
            lo = list.empty() ? d : std::min(lo, d);
            hi = list.empty() ? d : std::max(hi, d);
            const engine::Vec3 p = camera->WorldToScreenPoint(s->GetNode()->GetPosition());
            list.push_back(
                {{"x", Round(p.x)}, {"y", Round(world.GetScreen().height - p.y)}, {"diameter", Round(d)}});
        }
    }
    out["screws"] = {
        {"count", list.size()}, {"min_diameter", Round(lo)}, {"max_diameter", Round(hi)}, {"each", list}};
}

}  // namespace

json LayoutReport::Measure(engine::World& world) {
    const engine::Screen& screen = world.GetScreen();
    const float H = static_cast<float>(screen.height);
    engine::UISystem& ui = world.GetUI();
    // Must come before any corner is read, or the rectangles could describe an earlier layout.
    ui.ForceLayout();
    const engine::Camera* camera = engine::Camera::GetMain(world);
    json out;
    out["window"] = {{"width", screen.width}, {"height", screen.height}};
    out["viewport"] =
        FromScreen({screen.viewport.x, screen.viewport.y},
                   {screen.viewport.x + screen.viewport.w, screen.viewport.y + screen.viewport.h}, H)
            .Json();
    // A scale needs more than two decimals, so it is enlarged around the rounding: 0.5123456
    // becomes 5123.46 and ends as 0.512346.
    out["ui_scale"] = Round(ui.GetScaleFactor() * 10000) / 10000;
    out["pixels_per_unit"] = camera ? Round(camera->GetPixelsPerUnit()) : 0.0;
    const auto* manager = nController::LevelManager::Instance(world);
    out["level"] = manager ? manager->shownLevel : 0;
    Screws(world, camera, out);

    // The framed board region as the screen shows it.
    out["board"] = nullptr;
    if (camera)
        if (auto* framing = camera->GetComponent<nUI::BoardFraming>()) {
            const engine::Bounds2D r = framing->Region();
            // A region without width leaves the board null, so a reader can tell "no board" from a
            // real rectangle.
            if (r.Size().x > 0) {
                const engine::Vec3 lo = camera->WorldToScreenPoint({r.min.x, r.min.y, 0});
                const engine::Vec3 hi = camera->WorldToScreenPoint({r.max.x, r.max.y, 0});
                out["board"] = FromScreen({lo.x, lo.y}, {hi.x, hi.y}, H).Json();
            }
        }

    json targets = json::array(), texts = json::array();
    // Null marks "none found yet"; minSide and minText mean nothing until the matching entry is
    // set.
    json smallestTarget = nullptr, smallestText = nullptr, caption = nullptr;
    double minSide = 0, minText = 0;
    // Identifies the latest UI draw, so that a text's drawn size can be asked for that draw and
    // not an older one.
    const uint64_t pass = ui.GetDrawPass();
    const auto addText = [&](const engine::Node* node, const std::string& shown, double size) {
        json t = {{"name", PathOf(node)}, {"text", shown}, {"size", Round(size)}};
        texts.push_back(t);
        if (smallestText.is_null() || size < minText) {
            minText = size;
            smallestText = t;
        }
    };
    for (engine::Canvas* canvas : ui.GetCanvases()) {
        for (auto* handler :
             canvas->GetNode()->GetComponentsInChildren<engine::IPointerClickHandler>(false)) {
            // The handler is only an interface, so it is cast across to its component to reach the
            // node and its rectangle.
            auto* c = dynamic_cast<engine::Component*>(handler);
            const auto* rt = c ? c->GetComponent<engine::RectTransform>() : nullptr;
            if (!rt || !c->IsActiveAndEnabled()) continue;
            const Rect r = UiRect(ui, *rt, H);
            // Reachable: a tap at its centre lands on it, not on something drawn over it.
            const engine::Graphic* hit =
                ui.Raycast({static_cast<float>(r.x + r.w / 2), static_cast<float>(H - (r.y + r.h / 2))});
            // The graphic hit may be a child of the handler's node, such as a label, so the whole
            // parent chain is tried.
            const bool reachable = hit && IsUnder(hit->GetNode(), c->GetNode());
            json t = r.Json();
            t["name"] = PathOf(c->GetNode());
            t["reachable"] = reachable;
            targets.push_back(t);
            const double side = std::min(r.w, r.h);
            // Covered targets stay in the list but cannot become the smallest. The shorter side
            // counts: 120 by 48 measures 48.
            if (reachable && (smallestTarget.is_null() || side < minSide)) {
                minSide = side;
                smallestTarget = t;
            }
        }
        for (engine::Text* text : canvas->GetNode()->GetComponentsInChildren<engine::Text>(false)) {
            const double size = text->DrawnFontSize(pass);
            if (size > 0 && !text->text.empty()) addText(text->GetNode(), text->text, size);
        }
    }
    // Texts drawn in the world (the waiting box's tag, bomb counters) scale with the framing.
    if (camera)
        for (const auto& root : world.GetRoots())
            for (engine::TextRenderer* text : root->GetComponentsInChildren<engine::TextRenderer>(false)) {
                if (!text->IsEnabled() || text->text.empty() || text->color.a <= 0) continue;
                // World font size times scale and pixels per unit gives pixels, so these texts
                // compete with the UI's for the smallest: 3 at scale 0.2 and 80 pixels per unit is
                // 48.
                addText(text->GetNode(), text->text,
                        text->fontSize * std::fabs(text->GetNode()->GetLossyScale().y) *
                            camera->GetPixelsPerUnit());
            }
    // The tutorial line's strip, while it shows.
    if (const auto* hud = nUI::UIIngame::Instance(world); hud && hud->txtTutorial) {
        // The strip is the text's parent, and its rectangle is reported in place of the text's
        // own. The caption stays null while the text is hidden.
        const engine::Node* strip = hud->txtTutorial->GetNode()->GetParent();
        const auto* rt = strip ? strip->GetComponent<engine::RectTransform>() : nullptr;
        if (rt && hud->txtTutorial->GetNode()->IsActiveInHierarchy()) caption = UiRect(ui, *rt, H).Json();
    }
    out["targets"] = targets;
    out["smallest_target"] = smallestTarget;
    out["texts"] = texts;
    out["smallest_text"] = smallestText;
    out["caption_strip"] = caption;
    return out;
}

}  // namespace nGame::nTools
