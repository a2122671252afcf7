#pragma once
// Shuffling and random picks over lists, sharing one generator per world. The generator is seeded
// from the clock the first time it is used; SetSeed makes a run repeatable (tests, tools).
// Main thread of the world only.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace lib::zanth::Extension {

class ListExtension {
public:
    // Restarts the world's generator from `seed`.
    static void SetSeed(engine::World& world, uint64_t seed);
    // A uniform integer in [0, bound); 0 when bound is 0.
    static size_t NextIndex(engine::World& world, size_t bound);
    static uint64_t NextU64(engine::World& world);

    // Fisher-Yates from the end, in place: for n = count down to 2, k = draw in [0, n), then swap
    // the elements at k and n - 1. Draws count - 1 times with bounds count, count - 1, ..., 2.
    template <class List>
    static void Shuffle(engine::World& world, List& list) {
        Shuffle(list, [&world](size_t bound) { return NextIndex(world, bound); });
    }
    // The same with the draws taken from `draw(bound)`, which must return a value in [0, bound).
    template <class List, class Draw>
    static void Shuffle(List& list, Draw&& draw) {
        size_t n = std::size(list);
        while (n > 1) {
            const size_t k = draw(n);
            --n;
            if (k == n) continue;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // A new list of min(count, size) elements picked at random, in random order; the source is
    // not changed. Each element gets a random 128-bit key and the list is stable-sorted by it.
    template <class Seq>
    static auto GetRandomElements(engine::World& world, const Seq& seq, int elementsCount) {
        using T = std::remove_cvref_t<decltype(*std::begin(seq))>;
        std::vector<std::pair<std::array<uint64_t, 2>, T>> keyed;
        for (const auto& e : seq) keyed.push_back({{NextU64(world), NextU64(world)}, e});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const size_t take =
            elementsCount <= 0 ? 0 : std::min(keyed.size(), static_cast<size_t>(elementsCount));
        std::vector<T> out;
        out.reserve(take);
        for (size_t i = 0; i < take; ++i) out.push_back(std::move(keyed[i].second));
        return out;
    }
};

}  // namespace lib::zanth::Extension
