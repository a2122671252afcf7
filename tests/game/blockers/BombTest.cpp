// Bombs: the counter, the three states, the explosion that freezes play, and the lose popup 2 s later.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/TextRenderer.h"
#include "game/component/blocker/BombController.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupLose.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nController::PersistentData;
using Screw = GameHarness::Screw;

// Returns a question mark when the screw has no bomb body or label, so a missing counter cannot
// pass for a number.
std::string Counter(Screw* s) {
    auto* ctrl = s->bomb ? s->bomb->GetComponent<nGame::nGameComponent::nBlocker::BombController>() : nullptr;
    return ctrl && ctrl->txtBombCounter ? ctrl->txtBombCounter->text : "?";
}

// The bomb starts at 3 and each move of another screw takes one off: 2 is still Idle, 1 is Active,
// and 0 explodes and pauses the game.
TEST(Bomb, CountsDownIdleThenActiveThenExplodesAndTheLosePopupFollowsTwoSecondsLater) {
    LevelRecord level = RedLevel({"bomb", "p1", "p2", "p3", "p4", "p5"});
    Rec(level, "bomb").isBomb = true;
    Rec(level, "bomb").bombCounter = 3;
    GameHarness g(GameHarness::WriteLevel(level, "bomb3"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* bomb = g.ScrewById("bomb");
    EXPECT_EQ(Counter(bomb), "3");

    g.TapScrew(g.ScrewById("p1"));
    EXPECT_EQ(Counter(bomb), "2");
    EXPECT_EQ(bomb->bombAnim->GetCurrentStateName(), "Idle");
    g.TapScrew(g.ScrewById("p2"));
    EXPECT_EQ(Counter(bomb), "1");
    EXPECT_EQ(bomb->bombAnim->GetCurrentStateName(), "Active");
    // Taken before the fatal move, so that the log search below sees only what the explosion
    // causes.
    const size_t mark = g.LogMark();
    g.TapScrew(g.ScrewById("p3"));
    const long exploded = g.Frame();
    EXPECT_EQ(Counter(bomb), "0");
    EXPECT_EQ(bomb->bombAnim->GetCurrentStateName(), "Exploded");
    EXPECT_FALSE(bomb->GetNode()->GetChild(0)->IsActiveSelf());  // the screw's own body
    EXPECT_TRUE(bomb->bomb->IsActiveSelf());
    // The screw still counts as a bomb after exploding; only continuing from the popup clears
    // that.
    EXPECT_TRUE(bomb->isBomb);
    EXPECT_TRUE(g.Logic()->IsPause());
    ASSERT_EQ(g.Level()->screwBombExploded.size(), 1u);
    EXPECT_EQ(g.Level()->screwBombExploded[0].Get(), bomb);

    g.StepSeconds(1);
    g.TapScrew(g.ScrewById("p4"));  // play is frozen
    EXPECT_EQ(g.ScrewById("p4")->currentState, eScrewState::InBar);
    // One second has already passed, so about 60 frames remain and 200 is a generous limit.
    ASSERT_TRUE(g.StepUntil([&] { return g.Lose()->IsShow(); }, 200));
    // 120 frames at 60 a second are the 2 s between explosion and popup.
    EXPECT_EQ(*g.FrameOfLog("Show Lose", mark) - exploded, 120);
    EXPECT_EQ(g.Lose()->loseID, 1);
    EXPECT_EQ(g.Lose()->cost, 100);

    // Continuing removes the exploded bomb and shows the screw again; play goes on from there.
    PersistentData::Coin(g.World()).Value(150);
    // The 150 coins set above cover the cost of 100.
    g.Lose()->OnClickKeepPlaying();
    EXPECT_FALSE(bomb->isBomb);
    EXPECT_FALSE(bomb->bomb);
    EXPECT_TRUE(bomb->GetNode()->GetChild(0)->IsActiveSelf());
    EXPECT_FALSE(g.Logic()->IsPause());
    g.Step(30);
    // The screw is an ordinary red one again, and tapping it sends it to the box.
    g.TapScrew(bomb);
    EXPECT_EQ(bomb->currentState, eScrewState::InBox);
}

// A bomb defused by its last move, one that is covered, and a rope pair that counts twice.
TEST(Bomb, DefusedOnItsLastMoveCoveredItWaitsARopePairCountsTwice) {
    LevelRecord level = RedLevel({"last", "p1", "pairA", "pairB", "twice", "p2", "hidden", "p3"});
    for (const char* id : {"last", "twice", "hidden"}) Rec(level, id).isBomb = true;
    // Its own tap is its last allowed move; the screw must be taken out of the count before the
    // move is applied, or it would explode.
    Rec(level, "last").bombCounter = 1;
    Rec(level, "twice").bombCounter = 3;
    Rec(level, "hidden").bombCounter = 1;
    // The link is written on one side only, yet tapping pairA moves pairB as well.
    Rec(level, "pairA").link = "pairB";
    // The hidden screw is seventh in the list, so it sits on the left of the fourth bar, at x -1.4
    // and y 0. This bar lies over that spot from a higher layer and blocks it.
    level.layers.push_back(MakeLayer(2, eColorType::Yellow,
                                     {MakeBar("Cover", {-1.4f, 0.5f},
                                              {MakeScrew("c1", eColorType::Grey, {-0.8f, 0}),
                                               MakeScrew("c2", eColorType::Grey, {0.8f, 0})},
                                              0, "board/bar_2")}));
    // Gives the two grey cover screws a box of their own colour.
    level.boxes.push_back(Box(eColorType::Grey, 2));
    GameHarness g(GameHarness::WriteLevel(level, "bomb_moves"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* hidden = g.ScrewById("hidden");
    ASSERT_TRUE(hidden->IsBlocked());

    g.TapScrew(g.ScrewById("last"));  // moved on its last move: never explodes
    Screw* last = g.ScrewById("last");
    EXPECT_EQ(last->currentState, eScrewState::InBox);
    EXPECT_FALSE(last->isBomb);
    EXPECT_FALSE(last->bomb->IsActiveSelf());
    EXPECT_EQ(Counter(g.ScrewById("twice")), "2");
    EXPECT_EQ(Counter(hidden), "1");  // covered: it kept its count

    g.TapScrew(g.ScrewById("pairA"));  // two moves: the tap, and its partner 0.2 s later
    // The count goes from 2 to 1 for the tap itself; the partner has not moved yet.
    EXPECT_EQ(Counter(g.ScrewById("twice")), "1");
    EXPECT_FALSE(g.Logic()->IsPause());
    // The partner follows after 12 frames: it is still in its bar at 11, and the next frame moves
    // it, brings the count from 1 to 0 and sets off the bomb.
    g.Step(11);
    EXPECT_EQ(g.ScrewById("pairB")->currentState, eScrewState::InBar);
    g.Step(1);
    EXPECT_NE(g.ScrewById("pairB")->currentState, eScrewState::InBar);
    EXPECT_EQ(Counter(g.ScrewById("twice")), "0");
    EXPECT_TRUE(g.Logic()->IsPause());
    EXPECT_EQ(g.Level()->screwBombExploded.size(), 1u);
    // The covered bomb would have exploded at the first counted move, but four moves have left it
    // untouched.
    EXPECT_EQ(Counter(hidden), "1");
}

// A stored 0 drops to -1 and explodes too, so the check must accept counts below zero and not only
// zero itself. Both bombs go in the same move and share one popup.
TEST(Bomb, TwoBombsOnTheirLastMoveBothGoAndOnePopupOpensAndZeroGoesAtTheFirstMove) {
    LevelRecord level = RedLevel({"one", "zero", "p1", "p2"});
    Rec(level, "one").isBomb = true;
    Rec(level, "one").bombCounter = 1;
    Rec(level, "zero").isBomb = true;
    Rec(level, "zero").bombCounter = 0;
    GameHarness g(GameHarness::WriteLevel(level, "two_bombs"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    EXPECT_EQ(Counter(g.ScrewById("zero")), "0");  // shows what is stored
    const size_t mark = g.LogMark();
    g.TapScrew(g.ScrewById("p1"));
    EXPECT_EQ(Counter(g.ScrewById("zero")), "-1");
    EXPECT_EQ(Counter(g.ScrewById("one")), "0");
    ASSERT_EQ(g.Level()->screwBombExploded.size(), 2u);
    EXPECT_EQ(g.Level()->screwBombExploded[0].Get(), g.ScrewById("one"));  // level order
    // Past the 2 s delay, with a second to spare for a second popup to appear if each bomb opened
    // its own.
    g.StepSeconds(3);
    EXPECT_TRUE(g.Lose()->IsShow());
    EXPECT_EQ(g.CountLog("Show Lose", mark), 1);
}

}  // namespace
}  // namespace pinfall::test

namespace pinfall::test {
namespace {

// Counts direct children only; a body nested deeper would not be found.
int ChildrenNamed(engine::Node* n, const std::string& name) {
    int k = 0;
    for (size_t i = 0; i < n->GetChildCount(); ++i) k += n->GetChild(i)->GetName() == name;
    return k;
}

// Bodies the authoring tool saved with the level are the ones start-up uses, never a second one.
TEST(SavedBodies, AreReusedNotMadeTwice) {
    LevelRecord level = RedLevel({"bomb", "ice", "shut", "p"});
    // The chained assignment sets both flags: the screw is a bomb, and its body is already part of
    // the saved level.
    Rec(level, "bomb").isBomb = Rec(level, "bomb").savedBombBody = true;
    Rec(level, "bomb").bombCounter = 4;
    Rec(level, "ice").isIce = Rec(level, "ice").savedIceBody = true;
    Rec(level, "shut").isShutter = Rec(level, "shut").savedShutterBody = true;
    GameHarness g(GameHarness::WriteLevel(level, "saved_bodies"));
    ASSERT_TRUE(g.Started());
    Screw* bomb = g.ScrewById("bomb");
    EXPECT_EQ(ChildrenNamed(bomb->GetNode(), "BombBody"), 1);
    // The saved body's label must be filled from the stored counter at start-up, as a new one's
    // would be.
    EXPECT_EQ(Counter(bomb), "4");
    EXPECT_EQ(ChildrenNamed(g.ScrewById("ice")->GetNode(), "IceBody"), 1);
    EXPECT_EQ(ChildrenNamed(g.ScrewById("shut")->GetNode(), "ShutterBody"), 1);
    // One counted move reaches all three blockers: the bomb drops from 4 to 3, the ice shows its
    // first crack, and the shutter begins to open.
    g.TapScrew(g.ScrewById("p"));
    EXPECT_EQ(Counter(bomb), "3");
    EXPECT_EQ(g.ScrewById("ice")->iceCount, 1);
    EXPECT_EQ(g.ScrewById("ice")->iceAnim->GetCurrentStateName(), "IceCrack1");
    EXPECT_TRUE(g.ScrewById("shut")->isShutterOpening);
}

}  // namespace
}  // namespace pinfall::test
