#pragma once
// Base of the scene controllers that are reached through one slot of their world. The first instance to
// be created in a world registers itself; a later one destroys its own node. The slot is never cleared:
// when the registered instance is destroyed (a scene change) it reads as empty and the next instance
// takes it.
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "lib/zanth/singleton/InstanceSlot.h"

namespace lib::zanth {

template <class T>
class sSingleton : public engine::Component {
public:
    // When true the controller's node survives scene changes (an authored value).
    bool PersistAcrossScenes = false;

    // The world's registered instance, or null.
    static T* gInstance(engine::World& world) { return InstanceSlot<T>::Get(world); }

    void Awake() override {
        engine::Weak<T>& slot = InstanceSlot<T>::Of(GetWorld());
        if (slot) {
            GetWorld().Destroy(GetNode());
            _duplicate = true;
            return;
        }
        slot = static_cast<T*>(this);
        Init();
        if (PersistAcrossScenes) GetWorld().DontDestroyOnLoad(GetNode());
    }
    virtual void Init() {}

protected:
    // True for an instance that found the slot taken and is on its way out.
    bool IsDuplicate() const { return _duplicate; }

private:
    bool _duplicate = false;
};

}  // namespace lib::zanth
