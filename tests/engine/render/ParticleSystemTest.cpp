/*
 * Checks the life of a particle effect by stepping a world in frames of 1/60 s and counting live
 * particles. A helper builds the effect, and the tests then play, stop, clear or deactivate it
 * between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleSystem;

class ParticleTest : public ::testing::Test {
protected:
    engine::World world{engine::WorldConfig{}};

    ParticleSystem* Make(bool playOnAwake, int burst, float lifetime) {
        // The node is configured while still detached, so playOnAwake and the burst are already
        // set when the world adopts it. Moving the owner does not move the component, so the
        // returned pointer remains usable.
        auto node = engine::Node::Create("fx");
        auto* ps = node->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->burstCount = burst;
        // Equal ends of the range give each particle the same lifetime, which makes the death
        // frame predictable.
        ps->startLifetime = {lifetime, lifetime};
        ps->startColor = {1, 0, 0, 1};
        node->SetPosition({2, 3, 0});
        world.Adopt(std::move(node));
        return ps;
    }
};

TEST_F(ParticleTest, BurstEmitsCountAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Make(false, 12, 0.5f);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ASSERT_EQ(ps->GetParticles().size(), 12u);
    EXPECT_EQ(ps->GetParticles()[0].position, (engine::Vec2{2, 3}));
    EXPECT_EQ(ps->GetParticles()[0].color, (engine::Color{1, 0, 0, 1}));

    world.StepFrames(27);  // 0.45 s
    EXPECT_EQ(ps->GetParticles().size(), 12u);
    EXPECT_NE(ps->GetParticles()[0].position, (engine::Vec2{2, 3}));
    EXPECT_TRUE(ps->IsAlive());
    world.StepFrames(6);  // 0.55 s
    EXPECT_TRUE(ps->GetParticles().empty());
    EXPECT_TRUE(ps->IsAlive());  // still inside its 1 s cycle
    world.StepFrames(30);
    // 63 frames, 1.05 s, have now passed, so the cycle is over as well.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, PlayOnAwakeEmissionRateStopAndClear) {
    ParticleSystem* ps = Make(true, 0, 5);
    ps->emissionRate = 30;
    ps->loop = true;
    world.StepFrames(60);
    // 30 per second for one second, with none dying because they live 5 s.
    EXPECT_NEAR(static_cast<int>(ps->GetParticles().size()), 30, 1);
    ps->Stop();
    world.StepFrames(60);
    EXPECT_NEAR(static_cast<int>(ps->GetParticles().size()), 30, 1);  // no new ones, none dead yet
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());

    // Switching the node off ends the effect; on again replays it.
    ps->burstCount = 4;
    ps->GetNode()->SetActive(false);
    ps->GetNode()->SetActive(true);
    // The burst is there without stepping the world.
    EXPECT_EQ(ps->GetParticles().size(), 4u);
}

}  // namespace
