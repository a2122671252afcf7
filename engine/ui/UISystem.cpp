/*
 * Places, draws and hit-tests the canvases of a world and feeds them pointer events. AddCanvas and
 * RemoveCanvas keep the weak list that GetCanvases filters and sorts; layout, drawing and raycasts
 * walk the sorted result. PreUpdate lays out if needed and passes the events to HandleDown and
 * HandleUp, which share _pressed; LateUpdate and Draw lay out again if something changed. Raycasts
 * work in canvas space, whose origin is the viewport's centre, over walks cached per canvas.
 * Handlers may change almost anything, so state is read again after they run.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <climits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

bool IsUsable(const Component* c) {
    return c && !c->IsDestroyQueued() && c->IsActiveAndEnabled();
}

// First node from `from` upward with a usable component implementing H.
template <class H>
Node* FindHandlerNode(Node* from) {
    for (Node* n = from; n; n = n->GetParent())
        for (auto& c : n->GetAllComponents())
            if (dynamic_cast<H*>(c.get()) && IsUsable(c.get())) return n;
    return nullptr;
}

// Passes each node's size and pivot down, as a child's anchors are fractions of its parent's rect.
// In a parent 1080 wide, a child with anchors 0 to 1 and sizeDelta -20 gets 1 * 1080 - 20 = 1060
// and hands that to its own children.
void LayoutChildren(Node* node, Vec2 size, Vec2 pivot) {
    for (size_t i = 0; i < node->GetChildCount(); ++i) {
        Node* child = node->GetChild(i);
        if (auto* rt = child->GetComponent<RectTransform>()) {
            const Vec2 aMin = rt->GetAnchorMin(), aMax = rt->GetAnchorMax(), pv = rt->GetPivot();
            child->SetLayoutOffset(RectTransform::AnchorReference(aMin, aMax, pv, size, pivot));
            LayoutChildren(child, Mul(aMax - aMin, size) + rt->GetSizeDelta(), pv);
        } else {
            // Without a RectTransform the node has no rect: its children are placed as in a parent
            // of zero size, and stretched ones are left with their sizeDelta alone.
            LayoutChildren(child, {}, {0.5f, 0.5f});
        }
    }
}

// Draws the node's graphics, then its children, so children lie over their parent. Group alphas
// multiply on the way down: 0.5 inside 0.5 draws at 0.25. The incoming alpha is put back at the
// end, or a faded node would fade its later siblings too.
void DrawTree(Node* node, UIDrawContext& ctx) {
    if (!node->IsActiveSelf()) return;
    const float outer = ctx.alpha;
    for (CanvasGroup* g : node->GetComponents<CanvasGroup>())
        if (g->IsEnabled()) ctx.alpha *= Clamp01(g->alpha);
    if (ctx.alpha > 0) {
        for (Graphic* g : node->GetComponents<Graphic>())
            if (g->IsEnabled()) g->Draw(ctx);
        for (size_t i = 0; i < node->GetChildCount(); ++i) DrawTree(node->GetChild(i), ctx);
    }
    ctx.alpha = outer;
}

// Calls every usable H on node; node and targets are re-checked before each call.
template <class H, class Call>
void Deliver(UISystem& ui, Node* node, PointerEventData data, const Weak<Node>& pressed,
             const Weak<Node>& hit, Call call) {
    // The handlers are gathered as weak handles before the first call, because a call may add or
    // free components and so upset a loop over the node's own list.
    Weak<Node> target(node);
    std::vector<Weak<Component>> comps;
    for (auto& c : node->GetAllComponents())
        if (dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
    for (auto& wc : comps) {
        Component* c = wc.Get();
        // Checked before each call, not once: an earlier handler may have switched input off, or
        // freed or disabled this one.
        if (!ui.IsInputEnabled() || !target || !IsUsable(c)) continue;
        data.pressedNode = pressed.Get();
        data.hitNode = hit.Get();
        call(dynamic_cast<H*>(c), data);
    }
}

}  // namespace

UISystem::UISystem(World& world) : _world(world) {
    world.AddSystem(this);
}

UISystem::~UISystem() = default;

// The smaller ratio wins, so the reference rect fits: 540 x 1920 gives min(0.5, 1) = 0.5. An empty
// viewport gives 1, which keeps the divisions by this factor defined.
float UISystem::GetScaleFactor() const {
    const ViewRect& v = _world.GetScreen().viewport;
    const float s = std::min(v.w / kReferenceWidth, v.h / kReferenceHeight);
    return s > 0 ? s : 1.0f;
}

// At 540 x 1920 the factor is 0.5 and the canvas 1080 x 3840. An empty viewport gives the
// reference size.
Vec2 UISystem::GetCanvasSize() const {
    const ViewRect& v = _world.GetScreen().viewport;
    const float s = GetScaleFactor();
    // The reference side is exact; only the longer side carries the rounding of the division.
    return {std::max(kReferenceWidth, v.w / s), std::max(kReferenceHeight, v.h / s)};
}

Affine2 UISystem::GetCanvasToScreen() const {
    const ViewRect& v = _world.GetScreen().viewport;
    const float s = GetScaleFactor();
    return {s, 0, 0, s, v.x + v.w * 0.5f, v.y + v.h * 0.5f};
}

Vec2 UISystem::CanvasToScreen(Vec2 canvas) const {
    return GetCanvasToScreen().Apply(canvas);
}

Vec2 UISystem::ScreenToCanvas(Vec2 screen) const {
    const ViewRect& v = _world.GetScreen().viewport;
    const Vec2 centre{v.x + v.w * 0.5f, v.y + v.h * 0.5f};
    return (screen - centre) / GetScaleFactor();
}

void UISystem::AddCanvas(Canvas* canvas) {
    // Taking it out first keeps the list free of duplicates, moves a canvas added again to the end
    // and marks the layout stale.
    RemoveCanvas(canvas);
    _canvases.emplace_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    _layoutValid = false;
    std::erase_if(_canvases, [canvas](const Weak<Canvas>& w) { return !w || w.Get() == canvas; });
}

std::vector<Canvas*> UISystem::GetCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& w : _canvases)
        if (Canvas* c = w.Get(); c && !c->IsDestroyQueued() && c->IsActiveAndEnabled() && c->IsRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UISystem::ForceLayout() {
    const Vec2 size = GetCanvasSize();
    _layoutTrees.clear();
    for (Canvas* c : GetCanvases()) {
        Node* n = c->GetNode();
        const Node* root = n->GetRoot();
        if (std::none_of(_layoutTrees.begin(), _layoutTrees.end(),
                         [root](const TreeMark& t) { return t.GetRoot() == root; }))
            _layoutTrees.emplace_back(n);
        // The canvas's own rect is overwritten at each layout: centred and as large as the canvas
        // area, whatever was set on it.
        if (auto* rt = n->GetComponent<RectTransform>()) {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta(size);
        }
        LayoutChildren(n, size, {0.5f, 0.5f});
    }
    _layoutValid = true;
    // Read after the rects above were written, so this layout's own changes are not taken for new
    // ones at the next check.
    _layoutRects = _world.GetRectVersion();
    _layoutSize = size;
}

bool UISystem::LayoutUnchanged() const {
    // Only the trees holding a canvas are laid out: a change elsewhere (a screw moving to a box) is not
    // the layout's. A canvas switched on or off, or made, invalidates the layout itself.
    if (!_layoutValid || _layoutRects != _world.GetRectVersion() || !(_layoutSize == GetCanvasSize()))
        return false;
    return std::all_of(_layoutTrees.begin(), _layoutTrees.end(), [](const TreeMark& t) { return t.Holds(); });
}

void UISystem::LayoutIfChanged() {
    if (!LayoutUnchanged()) ForceLayout();
}

void UISystem::LateUpdate() {
    LayoutIfChanged();
}

// The pass number goes up before any graphic draws, so the first draw is pass 1 and 0 stays free
// to mean none yet.
void UISystem::Draw(World& world, RenderDevice& device) {
    LayoutIfChanged();
    UIDrawContext ctx{
        device,     GetCanvasToScreen(), GetScaleFactor(), 1.0f, world.GetTime().GetRealtimeSinceStartup(),
        ++_drawPass};
    for (Canvas* c : GetCanvases()) {
        ctx.alpha = 1;
        DrawTree(c->GetNode(), ctx);
    }
}

// The nodes a raycast visits (active, not going), in the order it visits them.
void UISystem::RecordRaycastWalk(Node* node, std::vector<RaycastStep>& steps) {
    using Kind = RaycastStep::Kind;
    // Leaves before Enter is recorded, so Enter and Leave stay paired. Switching the node on again
    // changes the tree's shape and has the walk recorded afresh.
    if (!node->IsActiveSelf() || node->IsDestroyQueued()) return;
    steps.push_back({Kind::Enter, nullptr});
    node->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) { steps.push_back({Kind::Group, g}); });
    node->ForEachComponent<Graphic>([&](Graphic* g) { steps.push_back({Kind::Target, g}); });
    for (size_t i = 0; i < node->GetChildCount(); ++i) RecordRaycastWalk(node->GetChild(i), steps);
    steps.push_back({Kind::Leave, nullptr});
}

// The returned reference lasts until the next call, which may erase or add walks and move the
// others.
const std::vector<UISystem::RaycastStep>& UISystem::RaycastWalkOf(Node* canvasNode) const {
    std::erase_if(_raycastWalks, [](const RaycastWalk& w) { return !w.canvasNode || !w.tree.GetRoot(); });
    auto it = std::find_if(_raycastWalks.begin(), _raycastWalks.end(),
                           [canvasNode](const RaycastWalk& w) { return w.canvasNode.Get() == canvasNode; });
    if (it == _raycastWalks.end()) it = _raycastWalks.insert(_raycastWalks.end(), {Weak<Node>(canvasNode)});
    if (!it->tree.Holds() || it->steps.empty()) {
        // Any change of shape under the root (a node switched on or off, made, moved or freed, a
        // component added or freed) counts in the root's version.
        it->tree = TreeMark(canvasNode);
        it->steps.clear();
        RecordRaycastWalk(canvasNode, it->steps);
    }
    return it->steps;
}

// Appends the live targets in draw order. A blocking group found at depth 2 sets blockedFrom to 2,
// so graphics at depth 2 and 3 fail depth < blockedFrom; leaving depth 2 lifts it, and the next
// sibling counts again. It relies on the walk naming a node's groups before its graphics.
void UISystem::CollectRaycastTargets(Node* canvasNode, std::vector<Graphic*>& out) const {
    using Kind = RaycastStep::Kind;
    // A group that stops raycasts stops them for its node's graphics and everything below it.
    int depth = 0, blockedFrom = INT_MAX;
    for (const RaycastStep& step : RaycastWalkOf(canvasNode)) {
        switch (step.kind) {
            case Kind::Enter:
                ++depth;
                break;
            case Kind::Group:
                if (auto* g = static_cast<CanvasGroup*>(step.component); g->IsEnabled() && !g->blocksRaycasts)
                    blockedFrom = std::min(blockedFrom, depth);
                break;
            case Kind::Target:
                if (auto* g = static_cast<Graphic*>(step.component);
                    depth < blockedFrom && g->IsEnabled() && g->raycastTarget)
                    out.push_back(g);
                break;
            case Kind::Leave:
                // Compared before depth goes down, while it is still the depth of the node being
                // left.
                if (blockedFrom == depth) blockedFrom = INT_MAX;
                --depth;
                break;
        }
    }
}

// Goes through canvases and graphics backwards, so what was drawn last is hit first. One canvas
// point serves all canvases, as they share the same space.
Graphic* UISystem::Raycast(Vec2 screen) const {
    const Vec2 p = ScreenToCanvas(screen);
    const auto canvases = GetCanvases();
    std::vector<Graphic*> targets;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        targets.clear();
        CollectRaycastTargets((*it)->GetNode(), targets);
        for (auto g = targets.rbegin(); g != targets.rend(); ++g)
            if ((*g)->HitTest(p)) return *g;
    }
    return nullptr;
}

void UISystem::SetInputEnabled(bool enabled) {
    _inputEnabled = enabled;
    if (!enabled) _pressed.Reset();
}

InputField* UISystem::GetFocusedField() const {
    return _focused.Get();
}

void UISystem::SetFocusedField(InputField* field) {
    InputField* old = _focused.Get();
    if (old == field) return;
    // Set before the old field is told, so GetFocusedField already gives the new one during that
    // call. Null just ends the focus.
    _focused = field;
    if (old) old->DeactivateInputField();
}

void UISystem::PreUpdate() {
    if (!_inputEnabled) return;
    const std::vector<PointerEvent> events = _world.GetInput().GetFrameEvents();
    if (events.empty()) return;
    LayoutIfChanged();  // nodes built since the last frame must be hit where they will be drawn
    // A press on a UI element is that element's only: released in the same frame, its click may close
    // the popup that kept the board paused, and the board must not take it too; released later, it
    // still never was the board's.
    bool tookPress = false;
    for (const PointerEvent& e : events) {
        if (!_inputEnabled) break;
        if (e.type == PointerEvent::Type::Down) {
            HandleDown(e);
            // Noted now, because a release later in this loop clears _pressed.
            tookPress = tookPress || static_cast<bool>(_pressed);
        } else if (e.type == PointerEvent::Type::Up) {
            HandleUp(e, true);
        }
    }
    if (tookPress) _world.GetInput().ConsumePointerDown();
}

namespace {
const Canvas* OwningCanvas(const Node* n) {
    for (; n; n = n->GetParent())
        if (Canvas* c = Canvas::RootCanvasOn(n)) return c;
    return nullptr;
}
}  // namespace

bool UISystem::TakesPressAt(Vec2 screen) const {
    if (!_inputEnabled) return false;
    Graphic* g = Raycast(screen);
    if (!g) return false;
    if (const Canvas* c = OwningCanvas(g->GetNode()); c && c->blocksGameInput) return true;
    Node* n = g->GetNode();
    return FindHandlerNode<IPointerDownHandler>(n) || FindHandlerNode<IPointerClickHandler>(n) ||
           FindHandlerNode<IPointerUpHandler>(n);
}

bool UISystem::AnyCanvasBlocksGameInput() const {
    // The canvas that owns a hit is a live root canvas; with none that blocks, nothing can.
    return _inputEnabled && std::any_of(_canvases.begin(), _canvases.end(), [](const Weak<Canvas>& w) {
               const Canvas* c = w.Get();
               return c && c->blocksGameInput;
           });
}

bool UISystem::BlocksGameInputAt(Vec2 screen) const {
    if (!AnyCanvasBlocksGameInput()) return false;
    const Graphic* g = Raycast(screen);
    const Canvas* c = g ? OwningCanvas(g->GetNode()) : nullptr;
    return c && c->blocksGameInput;
}

// Gathers targets in the order Raycast tests them. With no blocking canvas the list stays empty
// and At answers false at once.
UISystem::InputBlockTest::InputBlockTest(const UISystem& ui) : _ui(ui) {
    if (!ui.AnyCanvasBlocksGameInput()) return;
    const auto canvases = ui.GetCanvases();
    std::vector<Graphic*> found;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        found.clear();
        ui.CollectRaycastTargets((*it)->GetNode(), found);
        for (auto g = found.rbegin(); g != found.rend(); ++g) {
            const Canvas* c = OwningCanvas((*g)->GetNode());
            _targets.push_back({*g, c && c->blocksGameInput, (*g)->GetHitArea()});
        }
    }
}

bool UISystem::InputBlockTest::At(Vec2 screen) const {
    if (_targets.empty()) return false;
    const Vec2 p = _ui.ScreenToCanvas(screen);
    // The first area under the point decides even when its canvas does not block, as a graphic on
    // top hides a blocking one below.
    for (const Target& t : _targets)
        if (t.area.Contains(p)) return t.blocks;
    return false;
}

void UISystem::HandleDown(const PointerEvent& e) {
    // A press without a release (a lost touch) is closed first so press feedback stays paired.
    if (_pressed) HandleUp(e, false);
    if (!_inputEnabled) return;

    Graphic* g = Raycast(e.position);
    Weak<Node> hit(g ? g->GetNode() : nullptr);
    if (const Canvas* c = g ? OwningCanvas(g->GetNode()) : nullptr; c && c->blocksGameInput)
        _world.GetInput().ConsumePointerDown();
    // An edit goes on when the press lands on the field itself or on a node below it; a press
    // elsewhere, or on nothing, ends it.
    if (InputField* f = _focused.Get()) {
        Node* h = hit.Get();
        if (!h || !(h == f->GetNode() || h->IsChildOf(f->GetNode()))) f->DeactivateInputField();
    }
    if (!_inputEnabled) return;

    // A press handler is preferred; with none, the nearest click handler and then the nearest
    // release handler is remembered, so the release still finds its way.
    Node* down = FindHandlerNode<IPointerDownHandler>(hit.Get());
    Node* pressed = down ? down : FindHandlerNode<IPointerClickHandler>(hit.Get());
    if (!pressed) pressed = FindHandlerNode<IPointerUpHandler>(hit.Get());
    _pressed = pressed;
    // _pressed is already set here, so a node that cannot be interacted with takes the press
    // without being told of it.
    if (!down || !CanvasGroup::InteractableAt(down)) return;
    const PointerEventData data{e.position, ScreenToCanvas(e.position), pressed, hit.Get()};
    Deliver<IPointerDownHandler>(
        *this, down, data, _pressed, hit,
        [](IPointerDownHandler* h, const PointerEventData& d) { h->OnPointerDown(d); });
}

void UISystem::HandleUp(const PointerEvent& e, bool allowClick) {
    Weak<Node> pressed = _pressed;
    _pressed.Reset();
    if (!pressed) return;
    // Found before the release handlers run, so the click is judged by what lay under the point at
    // the release.
    Graphic* g = Raycast(e.position);
    Weak<Node> hit(g ? g->GetNode() : nullptr);
    const PointerEventData data{e.position, ScreenToCanvas(e.position), pressed.Get(), hit.Get()};

    if (Node* up = FindHandlerNode<IPointerUpHandler>(pressed.Get()); up && CanvasGroup::InteractableAt(up))
        Deliver<IPointerUpHandler>(
            *this, up, data, pressed, hit,
            [](IPointerUpHandler* h, const PointerEventData& d) { h->OnPointerUp(d); });
    // The release handler may have freed the pressed node or switched input off, and then no click
    // follows.
    if (!allowClick || !pressed || !_inputEnabled) return;

    // The handlers are compared, not the hit nodes: pressing a button's label and releasing over
    // its icon still clicks the button when both lead up to it.
    Node* clickFromPress = FindHandlerNode<IPointerClickHandler>(pressed.Get());
    Node* clickFromRelease = FindHandlerNode<IPointerClickHandler>(hit.Get());
    if (!clickFromPress || clickFromPress != clickFromRelease || !CanvasGroup::InteractableAt(clickFromPress))
        return;
    Deliver<IPointerClickHandler>(
        *this, clickFromPress, data, pressed, hit,
        [](IPointerClickHandler* h, const PointerEventData& d) { h->OnPointerClick(d); });
}

}  // namespace engine
