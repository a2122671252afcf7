/*
 * Checks shuffling and random picking on lists. The first tests pass their own draw function, so
 * the exact bounds and swaps can be predicted; the later ones use the generator kept with a World,
 * where only repeatability and general properties are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "lib/zanth/extension/ListExtension.h"

using lib::zanth::Extension::ListExtension;

TEST(ListExtensionTest, ShuffleDrawsOncePerStepWithShrinkingBounds) {
    struct Case {
        size_t size;
        std::vector<size_t> bounds;
    };
    // A list of n needs n - 1 draws, since the last element left has nowhere to go: 5 elements
    // draw with bounds 5, 4, 3, 2, and sizes 0 and 1 draw nothing.
    for (const auto& c : {Case{0, {}}, Case{1, {}}, Case{2, {2}}, Case{5, {5, 4, 3, 2}}}) {
        std::vector<int> list(c.size);
        for (size_t i = 0; i < c.size; ++i) list[i] = static_cast<int>(i);
        const auto before = list;
        std::vector<size_t> bounds;
        ListExtension::Shuffle(list, [&](size_t bound) {
            bounds.push_back(bound);
            return bound - 1;  // k = n - 1 every time: nothing moves
        });
        EXPECT_EQ(bounds, c.bounds) << c.size;
        EXPECT_EQ(list, before);
    }
}

TEST(ListExtensionTest, ShuffleSwapsTheDrawnElementWithTheLastUnshuffledOne) {
    std::array<std::string, 3> list{"a", "b", "c"};
    ListExtension::Shuffle(list, [](size_t) { return size_t{0}; });
    // n = 3: swap 0 and 2 -> c b a; n = 2: swap 0 and 1 -> b c a.
    EXPECT_EQ(list, (std::array<std::string, 3>{"b", "c", "a"}));
}

TEST(ListExtensionTest, SharedGeneratorShufflesRepeatablyFromASeed) {
    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    engine::World world{engine::WorldConfig{}};
    ListExtension::SetSeed(world, 42);
    ListExtension::Shuffle(world, a);
    // Setting the seed again restarts the sequence; without it the second shuffle would continue
    // from where the first stopped.
    ListExtension::SetSeed(world, 42);
    ListExtension::Shuffle(world, b);
    EXPECT_EQ(a, b);
    // Sorting must give back 0 to 19, which shows that the shuffle lost and repeated nothing.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(ListExtension::NextIndex(world, 3), 3u);
}

TEST(ListExtensionTest, RandomElementsPickDistinctElementsAndLeaveTheSourceAlone) {
    engine::World world{engine::WorldConfig{}};
    const std::vector<int> source{1, 2, 3, 4, 5};
    struct Case {
        int count;
        size_t expected;
    };
    // A count above the list's size is cut to it, so 9 gives 5, and a negative count gives none.
    for (const auto& c : {Case{3, 3}, Case{5, 5}, Case{9, 5}, Case{0, 0}, Case{-1, 0}}) {
        auto picked = ListExtension::GetRandomElements(world, source, c.count);
        ASSERT_EQ(picked.size(), c.expected) << c.count;
        std::sort(picked.begin(), picked.end());
        // The source has no repeated values, so equal neighbours after sorting would mean one
        // element was picked twice.
        EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
        for (int v : picked) EXPECT_NE(std::find(source.begin(), source.end(), v), source.end());
    }
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ListExtension::GetRandomElements(world, std::vector<int>{}, 3).empty());
}
