// The lose check spares a full holding row when the current box is full and a waiting screw will jump
// into the next box. It only jumps when a free slot of the next box has its shape: with the colour alone
// the row would stay full with no flight left to check again, and the player would be stuck.
#include <gtest/gtest.h>

#include "game/component/screw/Screw.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/ui/PopupLose.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

TEST(RescueShape, AWaitingScrewSavesTheRowOnlyIfItsShapeFitsTheNextBox) {
    const struct {
        const char* name;
        eScrewShape nextSlot;
        bool loses;
    } cases[] = {{"rescue_shape_fits", eScrewShape::Phillips, false},
                 {"rescue_shape_misfits", eScrewShape::Star, true}};
    for (const auto& c : cases) {
        // Two holding slots; a red box, then a blue one. The blue screw waits beside a green one no box
        // takes, while the red screw fills the red box.
        auto level = PairedLevel(2, {Box(eColorType::Red, 1), Box(eColorType::Blue, {c.nextSlot})},
                                 {{"r", eColorType::Red}, {"g", eColorType::Green}, {"b", eColorType::Blue}});
        GameHarness g(GameHarness::WriteLevel(level, c.name));
        ASSERT_TRUE(g.Started());
        g.TapScrew(g.ScrewById("r"));
        g.Step(1);
        g.TapScrew(g.ScrewById("b"));
        g.TapScrew(g.ScrewById("g"));
        ASSERT_TRUE(g.StepUntil([&] { return g.CountLog("__LOSE__") >= 2; }, 300)) << c.name;
        g.StepSeconds(3);
        EXPECT_EQ(g.CountLog("Show Lose"), c.loses ? 1 : 0) << c.name;
        EXPECT_EQ(g.Logic()->IsLose(), c.loses) << c.name;
        if (!c.loses) {
            // The blue screw really did jump, so the row has room again.
            EXPECT_EQ(g.ScrewById("b")->currentState, nGame::eScrewState::InBox) << c.name;
        }
    }
}

}  // namespace
}  // namespace pinfall::test
