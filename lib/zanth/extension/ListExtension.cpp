/*
 * Draws random numbers for one world. All the calls go through Rng, which keeps a single 64-bit
 * Mersenne Twister in a world slot, so each draw moves the sequence on for the others.
 */
#include "lib/zanth/extension/ListExtension.h"

#include <chrono>
#include <optional>
#include <random>

#include "engine/core/World.h"

namespace lib::zanth::Extension {

namespace {

struct Generator {
    std::optional<std::mt19937_64> rng;
};

std::mt19937_64& Rng(engine::World& world) {
    auto& rng = world.Slot<Generator>().rng;
    if (!rng)
        rng.emplace(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return *rng;
}

}  // namespace

void ListExtension::SetSeed(engine::World& world, uint64_t seed) {
    Rng(world).seed(seed);
}

size_t ListExtension::NextIndex(engine::World& world, size_t bound) {
    if (bound == 0) return 0;
    // The distribution includes both ends, hence bound - 1, which would wrap for the bound of 0
    // handled above.
    return std::uniform_int_distribution<size_t>(0, bound - 1)(Rng(world));
}

uint64_t ListExtension::NextU64(engine::World& world) {
    return Rng(world)();
}

}  // namespace lib::zanth::Extension
