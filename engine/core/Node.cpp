/*
 * Keeps the node tree: ownership of children and components, active state, component hooks and
 * cached transforms. Structural calls first update links and active flags and tell the world, and
 * only then run Awake, OnEnable or OnDisable, so a hook sees a finished tree. Hooks may destroy
 * components, so the loops that call them hold weak references. Transform setters only mark the
 * subtree dirty; matrices are rebuilt when next read, parents first.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so nothing outlives what it hangs from.
    _children.clear();
    _components.clear();
}

bool Node::IsGone(const Component* c) {
    return c->_node == nullptr;
}

// A root is looked up in the world's root list. A node with neither parent nor world searches its
// own children, finds nothing and returns 0.
int Node::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : (_world ? _world->GetRoots() : _children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Applies to children only; a root keeps its place.
void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    if (_world) _world->NoteStructureChange(this);
    auto& list = _parent->_children;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Ownership moves out first, or erasing the slot would destroy this node.
    auto self = std::move(*it);
    list.erase(it);
    // Clamped against the list without this node: among 4 siblings 3 remain, so an index of 99
    // becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    // A child must be free of both parent and world, since the unique_ptr passed in becomes its
    // single owner here.
    if (child->_parent || child->_world)
        throw std::logic_error("AddChild: '" + child->_name + "' is not detached");
    Node* raw = child.get();
    raw->_parent = this;
    if (_world) _world->NoteStructureChange(this);
    _children.push_back(std::move(child));
    // Must precede SetWorldRecursive, which skips components whose node is not active in the
    // hierarchy.
    raw->RefreshActiveInHierarchy();
    raw->MarkTransformDirty();
    if (_world) raw->SetWorldRecursive(_world);
    return raw;
}

// Also serves reactivation, with the world unchanged: _awoken and _onEnableCalled keep a component
// from getting a hook twice.
void Node::SetWorldRecursive(World* w) {
    // Every node of the subtree knows its world before any creation hook runs.
    std::vector<Node*> order;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->_world = w;
        order.push_back(n);
        // Pushed in reverse so the first child is popped first: parents come before children, and
        // siblings in list order.
        for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it) stack.push_back(it->get());
    }
    std::vector<Weak<Component>> comps;
    for (Node* n : order)
        for (auto& c : n->_components) comps.emplace_back(c.get());
    for (auto& wc : comps) {
        Component* c = wc.Get();
        // An earlier hook may have destroyed this component or switched its node off, so its state
        // is checked now and not when the list was built.
        if (!c || !c->_node || !c->_node->IsActiveInHierarchy()) continue;
        if (!c->_awoken) {
            // Set before the call, so a hook that leads back here does not awaken the component
            // again.
            c->_awoken = true;
            w->RegisterComponent(c);
            c->Awake();
        }
        // Awake may have destroyed the component, so the pointer is fetched again before use.
        c = wc.Get();
        if (c && c->_enabled && !c->_onEnableCalled && c->_node && c->_node->IsActiveInHierarchy()) {
            c->_onEnableCalled = true;
            w->NoteEnabling();
            c->OnEnable();
        }
    }
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_node = this;
    if (_world) _world->NoteStructureChange(this);
    // Taken from the object, so it names the most derived class; ComponentCast keys its table on
    // it. It has to be in place before Awake, which may look components up.
    raw->_typeTag = &typeid(*raw);
    _components.push_back(std::move(c));
    // On an inactive node, or outside a world, Awake waits until SetWorldRecursive reaches the
    // component.
    if (_world && IsActiveInHierarchy()) {
        Weak<Component> w(raw);
        raw->_awoken = true;
        _world->RegisterComponent(raw);
        raw->Awake();
        if (w && raw->_enabled && !raw->_onEnableCalled && IsActiveInHierarchy()) {
            raw->_onEnableCalled = true;
            _world->NoteEnabling();
            raw->OnEnable();
        }
    }
}

// Hands ownership to the caller, or null if neither a parent nor the root list holds the node.
// _world stays set, and no hooks run here even if the active state changes.
std::unique_ptr<Node> Node::DetachFromParent() {
    if (_world) _world->NoteStructureChange(this);
    auto take = [&](std::vector<std::unique_ptr<Node>>& list) -> std::unique_ptr<Node> {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        auto self = std::move(*it);
        list.erase(it);
        return self;
    };
    std::unique_ptr<Node> self;
    if (_parent)
        self = take(_parent->_children);
    else if (_world)
        self = take(_world->_roots);
    _parent = nullptr;
    // With the parent link gone, the active state depends on the node's own flag alone.
    RefreshActiveInHierarchy();
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this)))
        throw std::logic_error("SetParent: '" + _name + "' cannot move under its own subtree");
    if (!_world) throw std::logic_error("SetParent: '" + _name + "' is not in a world");
    // Read while the old parent is still linked; after detaching, these would give values without
    // its transform.
    const Vec3 worldPos = GetPosition();
    const float worldAngle = GetWorldAngleZ();
    const Vec3 lossy = GetLossyScale();
    // Detaching and rejoining can flip the flag on the way. Comparing the first state with the
    // last means a move between two active parents runs no hooks.
    const bool wasActive = IsActiveInHierarchy();
    World* w = _world;

    auto self = DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        w->_roots.push_back(std::move(self));
    }
    RefreshActiveInHierarchy();
    w->NoteStructureChange(this);  // the tree it joined
    if (worldPositionStays) {
        const Vec3 pl = parent ? parent->GetLossyScale() : Vec3::One();
        // Divides the parent's scale out: a world scale of 2 under a parent of 4 becomes 0.5. On
        // an axis where the parent is 0 the world scale is stored as it is.
        _localScale = {pl.x != 0 ? lossy.x / pl.x : lossy.x, pl.y != 0 ? lossy.y / pl.y : lossy.y,
                       pl.z != 0 ? lossy.z / pl.z : lossy.z};
        // Only z is compensated; local x and y tilts carry over unchanged.
        _localEuler.z = worldAngle - (parent ? parent->GetWorldAngleZ() : 0.0f);
        _turnKept = false;
        // Needed even though SetPosition follows, because SetLocalPosition returns early when the
        // local position comes out the same. It also clears the caches that SetPosition's callers
        // read next.
        MarkTransformDirty();
        SetPosition(worldPos);
    } else {
        MarkTransformDirty();
    }
    // Last, so hooks see the new parent and the final pose.
    ApplyActivityChange(wasActive);
}

// Walks one name per step, taking the first child that matches, active or not. For "Panel/Icon"
// the slash is at 5, so the second step starts at 6. An empty path looks for a child with an empty
// name, not for this node.
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->_name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

// Starts at the parent, so a node is not a child of itself; SetParent tests that case separately.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

void Node::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;
    std::vector<Node*> stack{this};
    _activeInHierarchy = now;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& ch : n->_children) {
            const bool v = ch->_activeSelf && n->_activeInHierarchy;
            // An unchanged child ends the descent: flags below depend on it and on their own
            // _activeSelf, so they are still right. A child switched off itself stays off when its
            // parent comes on.
            if (v == ch->_activeInHierarchy) continue;
            ch->_activeInHierarchy = v;
            stack.push_back(ch.get());
        }
    }
}

// Under an inactive parent this only records the node's own flag; hooks wait until the hierarchy
// state really changes.
void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    if (_world) _world->NoteStructureChange(this);
    RefreshActiveInHierarchy();
    if (_world) ApplyActivityChange(wasActive);
}

void Node::ApplyActivityChange(bool wasActive) {
    const bool nowActive = IsActiveInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) {
        SetWorldRecursive(_world);  // awakens and enables what became active
        return;
    }
    // Switching off: every enabled component below gets OnDisable, and its timed sequences end.
    std::vector<Weak<Component>> comps;
    std::vector<const Node*> stack{this};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->_components) comps.emplace_back(c.get());
        // Children switched off themselves were already inactive, so their subtrees have nothing
        // to turn off.
        for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it)
            if ((*it)->_activeSelf) stack.push_back(it->get());
    }
    for (auto& wc : comps) {
        Component* c = wc.Get();
        if (!c) continue;
        // Timed sequences stop before OnDisable, and also for components that are disabled
        // themselves.
        _world->GetTasks().StopAllFor(c);
        // Clear for a component that SetEnabled already turned off, so OnDisable is not repeated.
        if (c->_onEnableCalled) {
            c->_onEnableCalled = false;
            c->OnDisable();
        }
    }
}

namespace {
// Bit for bit, so a negative zero still counts as a change.
bool Same(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Setting a value the node already has moves nothing (animations at rest re-pose every frame), so it
// marks nothing either.
void Node::SetLocalPosition(Vec3 p) {
    if (Same(p, _localPosition)) return;
    _localPosition = p;
    MarkTransformDirty();
}
void Node::SetLocalEulerAngles(Vec3 e) {
    if (Same(e, _localEuler)) return;
    _localEuler = e;
    _turnKept = false;
    MarkTransformDirty();
}
void Node::SetLocalPose(Vec3 p, Vec3 e) {
    if (Same(p, _localPosition) && Same(e, _localEuler)) return;
    _localPosition = p;
    // Compared before _localEuler is overwritten; a pure move keeps the stored cosine and sine.
    if (!Same(e, _localEuler)) _turnKept = false;
    _localEuler = e;
    MarkTransformDirty();
}
// The caller must pass the cosine and sine of angleZ, as they are used unchecked in the matrix.
void Node::SetLocalPose2D(Vec3 p, float angleZ, float cosZ, float sinZ) {
    const Vec3 e{_localEuler.x, _localEuler.y, angleZ};
    if (Same(p, _localPosition) && Same(e, _localEuler) && _turnKept) return;
    _localPosition = p;
    _localEuler = e;
    _cosZ = cosZ;
    _sinZ = sinZ;
    // The stored turn describes z alone, so with an x or y tilt the matrix is built from the Euler
    // angles instead.
    _turnKept = e.x == 0 && e.y == 0;
    MarkTransformDirty();
}
void Node::SetLocalScale(Vec3 s) {
    if (Same(s, _localScale)) return;
    _localScale = s;
    MarkTransformDirty();
}
void Node::SetLayoutOffset(Vec2 o) {
    if (o == _layoutOffset) return;
    _layoutOffset = o;
    MarkTransformDirty();
}

// Does not stop at nodes already dirty, so each change raises the version throughout the subtree.
void Node::MarkTransformDirty() {
    // Recursion, not a heap stack: this runs for every pose an animation or a body writes.
    _worldDirty = _inverseDirty = true;
    ++_transformVersion;
    for (auto& ch : _children) ch->MarkTransformDirty();
}

const Mat4& Node::GetLocalToWorld() const {
    if (_worldDirty) {
        const Vec3 t = _localPosition + Vec3(_layoutOffset);
        const Mat4 local =
            _turnKept ? Mat4::TRS2D(t, _cosZ, _sinZ, _localScale) : Mat4::TRS(t, _localEuler, _localScale);
        // The recursion refreshes dirty ancestors first, so a clean node never rests on a stale
        // parent matrix.
        _worldMatrix = _parent ? _parent->GetLocalToWorld() * local : local;
        _worldDirty = false;
    }
    return _worldMatrix;
}

const Mat4& Node::GetWorldToLocal() const {
    // Has its own flag, so the inverse is computed only when someone asks for it.
    if (_inverseDirty) {
        _inverseMatrix = GetLocalToWorld().Inverse();
        _inverseDirty = false;
    }
    return _inverseMatrix;
}

Vec3 Node::GetPosition() const {
    return GetLocalToWorld().Translation();
}

void Node::SetPosition(Vec3 worldPosition) {
    Vec3 local = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
    // The matrix adds the layout offset back: for a local target of 5 and an offset of 2, 3 is
    // stored.
    SetLocalPosition(local - Vec3(_layoutOffset));
}

float Node::GetWorldAngleZ() const {
    const Mat4& m = GetLocalToWorld();
    // The direction of the matrix's first column, between -180 and 180, so a turn of 270 reads as
    // -90.
    return std::atan2(m.m[1], m.m[0]) * kRad2Deg;
}

// Sums the local angles per axis without wrapping: 200 under 200 gives 400, where GetWorldAngleZ
// gives about 40.
Vec3 Node::GetEulerAngles() const {
    Vec3 e = _localEuler;
    for (const Node* n = _parent; n; n = n->_parent) e = e + n->_localEuler;
    return e;
}

void Node::SetEulerAngles(Vec3 worldEuler) {
    Vec3 parentE = _parent ? _parent->GetEulerAngles() : Vec3{};
    SetLocalEulerAngles(worldEuler - parentE);
}

// Multiplies scales per axis up the chain and ignores turns. Signs survive, which column lengths
// would lose.
Vec3 Node::GetLossyScale() const {
    Vec3 s = _localScale;
    for (const Node* n = _parent; n; n = n->_parent) s = Vec3::Scale(s, n->_localScale);
    return s;
}

}  // namespace engine
