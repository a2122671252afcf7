#pragma once
// An interface that one component of a world provides to code that may not name the component's class:
// a lower layer reaching a higher one (the board asking the controllers, a controller telling a screen).
// The provider registers itself; the port reads as empty once the provider is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace lib::zanth {

template <class I>
class Port {
public:
    static void Provide(engine::World& world, engine::Component& provider, I& implementation) {
        Slot& slot = world.Slot<Slot>();
        slot.provider = &provider;
        slot.implementation = &implementation;
    }
    // The world's provider of I, or null.
    static I* Get(engine::World& world) {
        const Slot* slot = world.FindSlot<Slot>();
        return slot && slot->provider ? slot->implementation : nullptr;
    }

private:
    struct Slot {
        engine::Weak<engine::Component> provider;
        I* implementation = nullptr;
    };
};

}  // namespace lib::zanth
