// A closed shutter that no move can ever open again ends the level with the shutter cause; while any
// move, falling bar or hammer blow could still change the board, nothing is raised.
#include <gtest/gtest.h>

#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/controller/ShutterWatch.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupWin.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::nController::PersistentData;
using Screw = GameHarness::Screw;

// "shut" flips with every move. Under a glass held by two iced screws lies "under"; with no move left
// the ice never breaks, so only a hammer could uncover it.
LevelRecord LockLevel(bool withGlass) {
    LevelRecord level = RedLevel(withGlass ? std::vector<std::string>{"shut", "p", "under", "q"}
                                           : std::vector<std::string>{"shut", "p"});
    Rec(level, "shut").isShutter = true;
    Rec(level, "shut").isShutterOpening = !withGlass;
    if (withGlass) {
        ScrewRecord i1 = MakeScrew("i1", eColorType::Grey, {-0.8f, 0}),
                    i2 = MakeScrew("i2", eColorType::Grey, {0.8f, 0});
        i1.isIce = i2.isIce = true;
        level.layers.push_back(
            MakeLayer(2, eColorType::Yellow, {MakeBar("Glass", {-1.4f, 4.5f}, {i1, i2}, 0, "board/bar_2")}));
        level.boxes.push_back(Box(eColorType::Grey, 2));
    }
    return level;
}

TEST(ShutterLoss, NoMoveLeftWithAShutShutterLosesWithTheShutterCause) {
    GameHarness g(GameHarness::WriteLevel(LockLevel(false), "shutter_lock"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    g.TapScrew(g.ScrewById("p"));
    ASSERT_FALSE(g.ScrewById("shut")->isShutterOpening);
    ASSERT_TRUE(g.StepUntil([&] { return g.Lose()->IsShow(); }, 180));
    EXPECT_EQ(g.Lose()->loseID, 2);
    EXPECT_EQ(g.Lose()->cost, 100);

    // Continuing removes the shutter: the screw is an ordinary one, and the level can be won.
    PersistentData::Coin(g.World()).Value(150);
    g.Lose()->OnClickKeepPlaying();
    Screw* shut = g.ScrewById("shut");
    EXPECT_FALSE(shut->isShutter);
    EXPECT_FALSE(shut->goShutter);
    g.Step(30);
    g.TapScrew(shut);
    EXPECT_NE(shut->currentState, nGame::eScrewState::InBar);
    ASSERT_TRUE(g.StepUntil([&] { return g.Win()->IsShow(); }, 200));
}

TEST(ShutterLoss, NothingIsRaisedWhileAMoveIsLeftOrTheHammerCouldUncoverAScrew) {
    const struct {
        int playingLevel, hammers, coins;
        bool lost;
    } cases[] = {
        {0, 0, 1000, true},   // the hammer is still locked
        {9, 1, 100, false},   // a hammer in stock could break the glass
        {9, 0, 1000, false},  // or one could be bought
        {9, 0, 20, true},     // neither
    };
    for (const auto& c : cases) {
        GameHarness g(GameHarness::WriteLevel(LockLevel(true), "shutter_lock_glass"));
        ASSERT_TRUE(g.Started());
        PersistentData::PlayingLevel(g.World()).Value(c.playingLevel);
        PersistentData::CountBoosterHammer(g.World()).Value(c.hammers);
        PersistentData::Coin(g.World()).Value(c.coins);
        g.Step(10);
        ASSERT_TRUE(g.ScrewById("under")->IsBlocked());
        g.StepSeconds(2);
        EXPECT_FALSE(g.Lose()->IsShow());  // shut, but "p" and "q" can still be moved
        g.TapScrew(g.ScrewById("p"));
        g.TapScrew(g.ScrewById("q"));
        ASSERT_FALSE(g.ScrewById("shut")->isShutterOpening);
        ASSERT_TRUE(g.ScrewById("i1")->isIce);
        g.StepSeconds(3);
        EXPECT_EQ(g.Lose()->IsShow(), c.lost) << c.playingLevel << " " << c.hammers << " " << c.coins;
        if (c.lost) {
            EXPECT_EQ(g.Lose()->loseID, 2);
        }
    }
}

// Ice alone, with no shutter, is not a shutter loss; nor is a shutter that is itself frozen.
TEST(ShutterLoss, AFrozenBoardWithoutAShutShutterRaisesNothing) {
    LevelRecord level = RedLevel({"shut", "p", "ice", "q"});
    Rec(level, "shut").isShutter = true;
    Rec(level, "shut").isShutterOpening = true;
    Rec(level, "shut").isIce = true;
    Rec(level, "ice").isIce = true;
    GameHarness g(GameHarness::WriteLevel(level, "shutter_frozen"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    g.TapScrew(g.ScrewById("p"));  // shut closes; ice 1
    ASSERT_FALSE(g.ScrewById("shut")->isShutterOpening);
    g.TapScrew(g.ScrewById("q"));     // shut opens; ice 2
    g.TapScrew(g.ScrewById("shut"));  // ice 3
    ASSERT_EQ(g.ScrewById("ice")->iceCount, 3);
    g.StepSeconds(3);
    EXPECT_FALSE(g.Lose()->IsShow());
}

}  // namespace
}  // namespace pinfall::test
