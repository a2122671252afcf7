#pragma once
// Base of everything that lives in a world (nodes and components) and the weak handle that refers to
// one. A handle turns empty the moment its object is destroyed, so code never holds a dangling pointer.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
struct Anchor {
    Object* ptr = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creation order within the process; used where the engine needs a stable, repeatable order.
    uint64_t GetInstanceId() const { return _instanceId; }
    // True from the Destroy call until the end of the frame, when the object is freed.
    bool IsDestroyQueued() const { return _destroyQueued; }
    const std::shared_ptr<detail::Anchor>& GetAnchor() const { return _anchor; }

protected:
    bool _destroyQueued = false;
    friend class World;
    friend class Node;

private:
    std::shared_ptr<detail::Anchor> _anchor;
    uint64_t _instanceId;
};

// Weak handle: empty once the object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) {
        if (p) _anchor = static_cast<const Object*>(p)->GetAnchor();
    }
    template <class U>
    Weak(const Weak<U>& o) : Weak(static_cast<T*>(o.Get())) {}

    T* Get() const { return _anchor && _anchor->ptr ? static_cast<T*>(_anchor->ptr) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { _anchor.reset(); }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::shared_ptr<detail::Anchor> _anchor;
};

}  // namespace engine
