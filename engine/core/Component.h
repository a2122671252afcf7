#pragma once
// A behaviour attached to a node. The world calls its hooks: Awake when it comes alive, OnEnable and
// OnDisable as it and its node switch on and off, Start before its first Update, Update and FixedUpdate
// every frame and physics step, LateUpdate after the frame's animation, OnDestroy when it is freed, and the
// app's pause and quit notices.
#include <string>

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
    bool IsActiveAndEnabled() const { return _enabled && _node && _node->IsActiveInHierarchy() && HasWorld(); }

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
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class World;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
};

}  // namespace engine
