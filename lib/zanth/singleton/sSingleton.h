#pragma once
// Base of the scene controllers that are reached through one class-wide slot. The first instance to
// be created registers itself; a later one destroys its own node. The slot is never cleared: when the
// registered instance is destroyed (a scene change) it reads as empty and the next instance takes it.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace lib::zanth {

template <class T>
class sSingleton : public engine::Component {
public:
    // When true the controller's node survives scene changes (an authored value).
    bool PersistAcrossScenes = false;

    static T* gInstance() { return _instance.Get(); }

    void Awake() override {
        if (_instance) {
            GetWorld().Destroy(GetNode());
            _duplicate = true;
            return;
        }
        _instance = static_cast<T*>(this);
        Init();
        if (PersistAcrossScenes) GetWorld().DontDestroyOnLoad(GetNode());
    }
    virtual void Init() {}

protected:
    // True for an instance that found the slot taken and is on its way out.
    bool IsDuplicate() const { return _duplicate; }

private:
    static inline engine::Weak<T> _instance;
    bool _duplicate = false;
};

}  // namespace lib::zanth
