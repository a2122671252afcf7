#pragma once
// The UI module of a world: lays out every canvas (LateUpdate, or on demand), draws the canvases in
// sortingOrder, and turns the frame's pointer events into UI events in PreUpdate (the input dispatcher,
// which can be switched off). A press goes to the first node, from the topmost hit graphic upward, that
// handles it; the release goes to that same node, and a click follows when the release lands on the same
// click handler. Handlers may destroy nodes, open popups or load a scene: every target is re-checked
// through a weak handle before each call. A press released in its own frame on a UI element is taken
// from the game's raw pointer queries.
#include <cstdint>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class World;
class Node;
class Canvas;
class RectTransform;
class Graphic;
class InputField;
class RenderDevice;
struct PointerEvent;

class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr Vec2 ReferenceSize() { return {kReferenceWidth, kReferenceHeight}; }

    // min(viewport.w / 1080, viewport.h / 1920) of the world's screen.
    float GetScaleFactor() const;
    // The canvas rect in reference units: one side is the reference, the other at least as long.
    Vec2 GetCanvasSize() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Affine2 GetCanvasToScreen() const;

    // Active root canvases in draw order (ascending sortingOrder, ties in hierarchy order).
    std::vector<Canvas*> GetCanvases() const;
    // True when a press at this screen point would be taken by a canvas that keeps presses from the game.
    bool BlocksGameInputAt(Vec2 screen) const;
    // BlocksGameInputAt for many points while nothing changes: the raycast targets are gathered once.
    class InputBlockTest {
    public:
        explicit InputBlockTest(const UISystem& ui);
        bool At(Vec2 screen) const;

    private:
        struct Target {
            const Graphic* graphic;
            bool blocks;
            Graphic::HitArea area;  // read once: nothing moves while a test is asked
        };
        const UISystem& _ui;
        std::vector<Target> _targets;  // topmost first
    };
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Writes every canvas node's layout offsets now.
    void ForceLayout();
    // The same, unless nothing it reads changed since the last layout: the shape of the trees holding
    // a canvas, the canvas size, the canvases, and any rect's anchors, pivot and size.
    void LayoutIfChanged();
    // Lays out and draws every canvas; world must be the world that owns this module.
    void Draw(World& world, RenderDevice& device);
    // Counts the draws: the last one's number (0 before any), as the graphics drawn in it noted it.
    uint64_t GetDrawPass() const { return _drawPass; }

    // The topmost active raycast-target graphic under the point whose groups all block raycasts, or null.
    Graphic* Raycast(Vec2 screen) const;
    bool IsPointerOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }
    // True when a press at this point would be taken from the game: it lands on an element that handles
    // presses, or on a canvas that keeps presses from the game.
    bool TakesPressAt(Vec2 screen) const;

    // Switching off drops any press in progress; nothing is delivered until switched on again.
    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const { return _inputEnabled; }

    InputField* GetFocusedField() const;
    // Used by InputField; the previously focused field ends its edit first.
    void SetFocusedField(InputField* field);

    void PreUpdate() override;
    void LateUpdate() override;

private:
    bool AnyCanvasBlocksGameInput() const;
    void HandleDown(const PointerEvent& e);
    void HandleUp(const PointerEvent& e, bool allowClick);

    bool LayoutUnchanged() const;
    // A canvas tree's raycast walk as it visits it (each node's groups, then its graphics, then its
    // children), kept while the tree keeps its shape; the components' switches are read at each raycast.
    struct RaycastStep {
        enum class Kind : uint8_t { Enter, Group, Target, Leave } kind;
        Component* component;
    };
    struct RaycastWalk {
        Weak<Node> canvasNode;
        TreeMark tree;
        std::vector<RaycastStep> steps;
    };
    static void RecordRaycastWalk(Node* node, std::vector<RaycastStep>& steps);
    const std::vector<RaycastStep>& RaycastWalkOf(Node* canvasNode) const;
    void CollectRaycastTargets(Node* canvasNode, std::vector<Graphic*>& out) const;

    World& _world;
    std::vector<Weak<Canvas>> _canvases;  // enabled canvases in the order they came alive
    bool _layoutValid = false;
    uint64_t _layoutRects = 0;           // the world's rect version the last layout read
    std::vector<TreeMark> _layoutTrees;  // the trees of the canvases laid out, as they were
    mutable std::vector<RaycastWalk> _raycastWalks;
    Vec2 _layoutSize;
    bool _inputEnabled = true;
    uint64_t _drawPass = 0;
    Weak<Node> _pressed;
    Weak<InputField> _focused;
};

}  // namespace engine
