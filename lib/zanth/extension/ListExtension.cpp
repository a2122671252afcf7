#include "lib/zanth/extension/ListExtension.h"

#include <chrono>
#include <random>

namespace lib::zanth::Extension {

namespace {

std::mt19937_64& Rng() {
    static std::mt19937_64 rng(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rng;
}

}  // namespace

void ListExtension::SetSeed(uint64_t seed) {
    Rng().seed(seed);
}

size_t ListExtension::NextIndex(size_t bound) {
    if (bound == 0) return 0;
    return std::uniform_int_distribution<size_t>(0, bound - 1)(Rng());
}

uint64_t ListExtension::NextU64() {
    return Rng()();
}

}  // namespace lib::zanth::Extension
