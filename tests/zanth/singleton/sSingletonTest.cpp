/*
 * Checks a component singleton that has one slot per type and per world. Adding the component to a
 * live node fills an empty slot and runs Init at once; a later instance in the same world counts
 * as a duplicate and takes its whole node down with it. Loading a scene frees the slot for the
 * instance that the new scene creates.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "lib/zanth/singleton/sSingleton.h"

namespace {

struct Alpha : lib::zanth::sSingleton<Alpha> {
    int inits = 0;
    void Init() override { ++inits; }
};
// A second type without an Init of its own, used to show that filling one type's slot leaves the
// other's empty.
struct Beta : lib::zanth::sSingleton<Beta> {};

}  // namespace

TEST(sSingleton, FirstRegistersDuplicateRemovesItsNodeAndSlotsAreApart) {
    engine::World world{engine::WorldConfig{}};
    auto* first = world.CreateNode("a1")->AddComponent<Alpha>();
    engine::Node* second = world.CreateNode("a2");
    second->AddComponent<Alpha>();
    // A weak reference can be tested after the node is gone, where the raw pointer would dangle.
    engine::Weak<engine::Node> secondNode(second);
    world.StepFrames(1);
    EXPECT_EQ(Alpha::gInstance(world), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_FALSE(secondNode) << "the duplicate's node is destroyed";
    EXPECT_EQ(Beta::gInstance(world), nullptr);
    auto* beta = world.CreateNode("b")->AddComponent<Beta>();
    EXPECT_EQ(Beta::gInstance(world), beta);
    EXPECT_EQ(Alpha::gInstance(world), first);
}

TEST(sSingleton, ASceneChangeHandsTheSlotToTheNewScenesInstance) {
    engine::World world{engine::WorldConfig{}};
    int loads = 0;
    world.GetScenes().Register("S", [&](engine::World& w) {
        ++loads;
        w.CreateNode("ctrl")->AddComponent<Alpha>();
    });
    world.GetScenes().LoadScene("S");
    Alpha* before = Alpha::gInstance(world);
    ASSERT_TRUE(before);
    world.GetScenes().LoadScene("S");
    EXPECT_EQ(loads, 2);
    ASSERT_TRUE(Alpha::gInstance(world));
    // The count belongs to the instance, so 1 means the new scene's component was accepted and
    // initialised once. Had the old one still held the slot, the new one would have been removed
    // as a duplicate.
    EXPECT_EQ(Alpha::gInstance(world)->inits, 1);
}

TEST(sSingleton, EachWorldRegistersItsOwnInstance) {
    engine::World one{engine::WorldConfig{}};
    engine::World two{engine::WorldConfig{}};
    auto* a = one.CreateNode("a")->AddComponent<Alpha>();
    auto* b = two.CreateNode("a")->AddComponent<Alpha>();
    EXPECT_EQ(Alpha::gInstance(one), a);
    EXPECT_EQ(Alpha::gInstance(two), b);
    EXPECT_EQ(b->inits, 1) << "the other world's instance is no duplicate";
}
