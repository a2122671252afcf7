// Rope-linked screws: the pair moves as one tap, the rope breaks once both have landed and falls apart.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/component/rope/Rope.h"
#include "game/component/screw/Screw.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nGameComponent::nRope::Rope;
using Screw = GameHarness::Screw;

// One rope is followed from loading to its end. Tapping one screw sends its partner off too, and
// the rope stays whole until both have landed. Breaking then removes the joints, hides the line
// and turns the pieces into loose bodies that fall and fade. The checks follow that order, and
// each wait is short enough to catch its stage before the next one begins.
TEST(Rope, BreaksWhenTheSecondScrewLandsAndFallsApart) {
    LevelRecord level = PairedLevel(5, {Box(eColorType::Red, 1), Box(eColorType::Blue, 1)},
                                    {{"r", eColorType::Red}, {"b", eColorType::Blue}});
    // Only one side names its partner, and that gives one rope for the pair.
    level.layers[0].bars[0].screws[0].link = "b";
    GameHarness g(GameHarness::WriteLevel(level, "rope_break"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    auto ropes = g.World().FindObjectsOfType<Rope>();
    ASSERT_EQ(ropes.size(), 1u);
    Rope* rope = ropes[0];
    // The pieces form a chain, so there is one joint fewer than pieces: five pieces would need
    // four.
    ASSERT_EQ(rope->_joint2Ds.size() + 1, rope->pieces.size());
    for (auto& j : rope->_joint2Ds) ASSERT_TRUE(j && j->IsBuilt());

    g.TapScrew(g.ScrewById("r"));
    ASSERT_TRUE(g.StepUntil([&] { return g.ScrewById("b")->currentState != eScrewState::InBar; }, 30));
    // Red is the current box, so b has no open box and goes to the row. Its state changes as it
    // sets off, while the rope is still whole.
    EXPECT_EQ(g.ScrewById("b")->currentState, eScrewState::InHole);
    EXPECT_FALSE(rope->IsBroken());  // both are still flying
    ASSERT_TRUE(g.StepUntil([&] { return rope->IsBroken(); }, 120));
    // The joints are gone only a frame after the break, and their handles then test false.
    g.Step(1);
    for (auto& j : rope->_joint2Ds) EXPECT_FALSE(j);  // destroyed
    EXPECT_FALSE(rope->GetComponent<engine::LineRenderer>()->IsEnabled());
    std::vector<float> start;
    for (auto& p : rope->pieces) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->GetComponent<engine::SpriteRenderer>()->IsEnabled());
        EXPECT_FALSE(p->IsKinematic());
        // Each piece is compared with its own starting height, as they hang at different places
        // along the rope.
        start.push_back(p->GetNode()->GetPosition().y);
    }
    g.StepSeconds(0.5);
    for (size_t i = 0; i < rope->pieces.size(); ++i)
        EXPECT_LT(rope->pieces[i]->GetNode()->GetPosition().y, start[i] - 0.2f);
    g.StepSeconds(1.0);
    // The pieces are switched off and not destroyed, so they can still be read here, 1.5 s after
    // the break.
    for (auto& p : rope->pieces) EXPECT_FALSE(p->GetNode()->IsActiveSelf());  // faded out
}

}  // namespace
}  // namespace pinfall::test
