#pragma once
// A behaviour attached to a node. The world calls its hooks: Awake when it comes alive, OnEnable and
// OnDisable as it and its node switch on and off, Start before its first Update, Update and FixedUpdate
// every frame and physics step, LateUpdate after the frame's animation, OnDestroy when it is freed, and the
// app's pause and quit notices.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* GetNode() const { return _node; }
    const std::string& GetName() const { return _node->GetName(); }
    World& GetWorld() const { return *_node->GetWorld(); }
    bool HasWorld() const { return _node && _node->GetWorld(); }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const {
        return _enabled && _node && _node->IsActiveInHierarchy() && HasWorld();
    }

    template <class T>
    T* GetComponent() const {
        return _node->GetComponent<T>();
    }

    // Timed sequences bound to this component: they end when it is destroyed or its node switches off.
    TaskId StartCoroutine(Task task);
    void StopCoroutine(TaskId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies mark the hook as not overridden, so the world stops calling it.
    virtual void Update() { _plainHooks |= kPlainUpdate; }
    virtual void FixedUpdate() { _plainHooks |= kPlainFixedUpdate; }
    virtual void LateUpdate() { _plainHooks |= kPlainLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The dynamic type, recorded when the component is attached (null before).
    const std::type_info* GetTypeTag() const { return _typeTag; }

private:
    friend class Node;
    friend class World;
    static constexpr unsigned kPlainUpdate = 1, kPlainFixedUpdate = 2, kPlainLateUpdate = 4;
    const std::type_info* _typeTag = nullptr;
    unsigned _plainHooks = 0;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
};

namespace detail {

// Component look-ups run in every frame and every query; a dynamic_cast there costs a walk of the type
// graph with string compares. The cast's pointer offset depends only on the dynamic type (the engine uses
// no virtual inheritance), so it is worked out once per dynamic type and kept in a small per-thread table.
template <class T>
T* ComponentCast(Component* c) {
    const std::type_info* tag = c->GetTypeTag();
    if (!tag) return dynamic_cast<T*>(c);
    if constexpr (std::is_base_of_v<Component, T>)
        if (tag == &typeid(T)) return static_cast<T*>(c);
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* tag = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    static thread_local Entry table[64];
    Entry& e = table[(reinterpret_cast<std::uintptr_t>(tag) >> 4) & 63];
    if (e.tag != tag) {
        T* t = dynamic_cast<T*>(c);
        e.tag = tag;
        e.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
    }
    return e.offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
}

}  // namespace detail

}  // namespace engine
