#pragma once
// A lazily loaded singleton for an authored asset, one per world: the first read loads the asset whose
// resource name is the class's own (unqualified) name and lets it initialise itself. A missing asset reads
// as empty, and the next read tries (and logs) again.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace lib::zanth::Tool {

template <class T>
class SingletonAsset {
public:
    virtual ~SingletonAsset() = default;

    static std::shared_ptr<T> gInstance(engine::World& world) {
        std::shared_ptr<T>& loaded = instance(world);
        if (loaded) return loaded;
        const std::string name = TypeName();
        world.GetLog().Log("Load: " + name);
        loaded = world.GetResources().LoadAsset<T>(name);
        if (loaded) static_cast<SingletonAsset<T>*>(loaded.get())->OnInitialize();
        return loaded;
    }

    // The unqualified class name, which is also the asset's resource name.
    static std::string TypeName() {
        int status = 0;
        char* full = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && full ? full : typeid(T).name();
        std::free(full);
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

protected:
    virtual void OnInitialize() {}
    // The world's loaded asset (empty until loaded).
    static std::shared_ptr<T>& instance(engine::World& world) { return world.Slot<Loaded>().asset; }

private:
    struct Loaded {
        std::shared_ptr<T> asset;
    };
};

}  // namespace lib::zanth::Tool
