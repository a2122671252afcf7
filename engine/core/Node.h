#pragma once
// A node of the scene tree: name, active flag, ordered children, a transform (local position, Euler
// rotation in degrees applied z then x then y, scale), a physics layer, and the components attached to it.
// A node built with Create() is detached: components and children can be added freely and no hook runs
// until it is adopted by a world; then creation and enable hooks run parent first.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class World;

namespace detail {
// dynamic_cast<T*> of a live component, memoised per dynamic type (defined in Component.h).
template <class T>
T* ComponentCast(Component* c);
}  // namespace detail

class Node final : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    static std::unique_ptr<Node> Create(std::string name) { return std::make_unique<Node>(std::move(name)); }

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    World* GetWorld() const { return _world; }
    bool IsLive() const { return _world != nullptr; }

    // --- hierarchy ---
    Node* GetParent() const { return _parent; }
    size_t GetChildCount() const { return _children.size(); }
    Node* GetChild(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() {
        SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : 0) - 1);
    }
    // Takes ownership of a detached node and appends it; a live parent makes the subtree live.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name) { return AddChild(Create(std::move(name))); }
    // Moves this node under another parent (nullptr: a root of the world's current scene).
    void SetParent(Node* parent, bool worldPositionStays = true);
    // Finds a descendant by a slash-separated path of child names.
    Node* Find(const std::string& path) const;
    bool IsChildOf(const Node* ancestor) const;

    // --- activity ---
    bool IsActiveSelf() const { return _activeSelf; }
    // Kept on the node as the flags above it change.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // --- transform ---
    Vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 GetLocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 e);
    Vec3 GetLocalScale() const { return _localScale; }
    // Local position and Euler angles at once (one change mark for both).
    void SetLocalPose(Vec3 position, Vec3 euler);
    // A 2D pose: the turn about z in degrees with its cosine and sine, which the node keeps for its
    // matrix instead of working them out again (a physics body hands over the ones it already has).
    // The x and y angles stay as they are.
    void SetLocalPose2D(Vec3 position, float angleZ, float cosZ, float sinZ);
    void SetLocalScale(Vec3 s);
    Vec3 GetPosition() const;
    void SetPosition(Vec3 worldPosition);
    // World rotation about z (degrees), the only world angle 2D code needs.
    float GetWorldAngleZ() const;
    Vec3 GetEulerAngles() const;
    void SetEulerAngles(Vec3 worldEuler);
    Vec3 GetLossyScale() const;
    const Mat4& GetLocalToWorld() const;
    const Mat4& GetWorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return GetLocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return GetWorldToLocal().MultiplyPoint(world); }
    // Extra offset placed before the local transform; the UI layout writes it from anchors.
    Vec2 GetLayoutOffset() const { return _layoutOffset; }
    void SetLayoutOffset(Vec2 o);
    // Bumped whenever this node's world transform may have changed.
    uint64_t GetTransformVersion() const { return _transformVersion; }
    // The top of this node's tree, and how often that tree changed shape (read on a root).
    const Node* GetRoot() const {
        const Node* n = this;
        while (n->_parent) n = n->_parent;
        return n;
    }
    uint64_t GetTreeVersion() const { return _treeVersion; }

    // --- components ---
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Attaches a component built (and configured) beforehand, e.g. one that starts disabled.
    template <class T>
    T* AddComponent(std::unique_ptr<T> c) {
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    // The first component of type T, in order, for which pred holds; no list is made.
    template <class T, class P>
    T* FindComponentIf(P&& pred) const {
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !IsGone(c.get()) && pred(t)) return t;
        return nullptr;
    }
    // Calls f on each component of type T, in order, without making a list (walks done every frame).
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !IsGone(c.get())) f(t);
    }
    // Depth first, this node first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This node, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }

private:
    friend class World;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }
    static bool IsGone(const Component* c);
    void AttachComponent(std::unique_ptr<Component> c);
    void SetWorldRecursive(World* w);
    void MarkTransformDirty();
    void ApplyActivityChange(bool wasActive);
    void RefreshActiveInHierarchy();
    std::unique_ptr<Node> DetachFromParent();

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int _layer = 0;
    Node* _parent = nullptr;
    World* _world = nullptr;
    bool _survivesLoad = false;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    // cos and sin of _localEuler.z, when a 2D pose gave them (x and y angles zero).
    float _cosZ = 1, _sinZ = 0;
    bool _turnKept = false;
    Vec2 _layoutOffset{};
    mutable Mat4 _worldMatrix;
    mutable bool _worldDirty = true;
    mutable Mat4 _inverseMatrix;
    mutable bool _inverseDirty = true;
    uint64_t _transformVersion = 1;
    uint64_t _treeVersion = 0;
};

// What a reader of one tree keeps to know later that the tree kept its shape: it holds while the tree's
// top is still there and still a top, and nothing under it changed shape (a node moving away counts for
// the tree it left).
class TreeMark {
public:
    TreeMark() = default;
    explicit TreeMark(const Node* member)
        : _root(const_cast<Node*>(member->GetRoot())), _version(member->GetRoot()->GetTreeVersion()) {}
    bool Holds() const {
        const Node* root = _root.Get();
        return root && !root->GetParent() && root->GetTreeVersion() == _version;
    }
    const Node* GetRoot() const { return _root.Get(); }

private:
    Weak<Node> _root;
    uint64_t _version = 0;
};

}  // namespace engine
