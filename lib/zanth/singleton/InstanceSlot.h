#pragma once
// The registered instance of a class in one world. Every class-wide "instance" of the game (gInstance,
// Instance) reads the slot of the world it is asked about, so two worlds never see each other's objects.
// The handle turns empty when the instance is destroyed.
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace lib::zanth {

template <class T>
struct InstanceSlot {
    engine::Weak<T> instance;

    static engine::Weak<T>& Of(engine::World& world) { return world.Slot<InstanceSlot<T>>().instance; }
    static T* Get(engine::World& world) { return Of(world).Get(); }
};

}  // namespace lib::zanth
