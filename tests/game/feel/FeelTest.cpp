// How the board answers the player: a covered screw knocks and its bar lights up (the screw stays and
// does not shake); the box that takes screws stands out from the waiting one; a hand shows a first-time
// player where to tap; a won round rains confetti and a lost one sighs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/component/bar/Bar.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/ui/HintHand.h"
#include "game/ui/RoundFeedback.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/game/feel/Heard.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nGameComponent::nScrewBox::BoxScrew;
using nGame::nUI::HintHand;
using nGame::nUI::RoundFeedback;
using Screw = GameHarness::Screw;

// "low" sits under the bar of "top1"/"top2" on the layer above.
LevelRecord CoveredLevel() {
    // The upper bar is centred at (-1.4, 0), right where "low" sits, and turned 90 degrees so that
    // it lies across the lower bar. Its own two screws are 1.4 from its centre, clear of "low".
    LayerRecord low = MakeLayer(1, eColorType::Blue,
                                {MakeBar("Low", {0, 0},
                                         {MakeScrew("low", eColorType::Red, {-1.4f, 0}),
                                          MakeScrew("low2", eColorType::Red, {1.4f, 0})})});
    LayerRecord high = MakeLayer(2, eColorType::Green,
                                 {MakeBar("High", {-1.4f, 0},
                                          {MakeScrew("top1", eColorType::Red, {0, 1.4f}),
                                           MakeScrew("top2", eColorType::Red, {0, -1.4f})},
                                          90)});
    // Two red boxes of two slots ask for four screws, which is what the two bars hold.
    return MakeLevel(5, {Box(eColorType::Red, 2), Box(eColorType::Red, 2)}, {low, high});
}

TEST(Feel, ACoveredScrewKnocksAndItsBarFlashesWhileTheScrewStaysStill) {
    GameHarness g(GameHarness::WriteLevel(CoveredLevel(), "covered"));
    g.Step(10);
    // Listening starts after the ten settling steps, so the exact list below holds nothing from
    // the start of the level.
    Heard heard(g);
    Screw* low = g.ScrewById("low");
    ASSERT_TRUE(low->IsBlocked());
    nGame::nGameComponent::nBar::Bar* high = g.ScrewById("top1")->_bar.Get();
    // Colour and position are read before the tap, because the flash changes this same renderer
    // and the later checks need the resting values.
    const engine::Color tint = high->_renderer->color;
    const engine::Vec3 at = low->GetNode()->GetLocalPosition();

    g.TapScrew(low);
    EXPECT_EQ(heard.Names(), std::vector<std::string>{"blocked"});
    g.Step(4);
    EXPECT_GT(high->_renderer->color.r, tint.r + 0.1f) << "the covering bar lights up";
    EXPECT_EQ(low->GetNode()->GetLocalPosition(), at) << "no shake";
    // Sixteen frames after the tap the flash must be over. The colour is compared exactly, so a
    // fade that stopped just short of the tint would fail.
    g.Step(12);
    EXPECT_EQ(high->_renderer->color, tint) << "and goes back to its tint";
    EXPECT_EQ(low->currentState, nGame::eScrewState::InBar);
    EXPECT_FALSE(low->shaking);

    g.TapScrew(g.ScrewById("top1"));  // a free screw moves and makes no knock
    // The count is still 1 from the first tap, so the free screw added nothing.
    EXPECT_EQ(heard.Count("blocked"), 1);
}

TEST(Feel, OnlyTheBoxThatTakesScrewsIsLitAndItsEmptySlotsShine) {
    GameHarness g(GameHarness::WriteLevel(PairedLevel(5, {Box(eColorType::Red, 2), Box(eColorType::Blue, 2)},
                                                      {{"r1", eColorType::Red},
                                                       {"r2", eColorType::Red},
                                                       {"b1", eColorType::Blue},
                                                       {"b2", eColorType::Blue}}),
                                          "lit"));
    g.StepSeconds(0.5);
    BoxScrew* current = g.Queue()->GetCurrentBox();
    BoxScrew* waiting = g.Queue()->GetNextBox();
    // Counts the slots whose shine is switched on. A slot without a shine object is tested for
    // first and counts as zero.
    auto shining = [](BoxScrew* b) {
        int n = 0;
        for (auto& s : b->slots) n += s->_shine && s->_shine->IsEnabled();
        return n;
    };
    EXPECT_FLOAT_EQ(current->GetLight(), 1);
    EXPECT_FLOAT_EQ(waiting->GetLight(), 0);
    EXPECT_LT(waiting->renders[0]->color.r, 0.6f) << "dimmed";
    EXPECT_EQ(shining(current), 2);
    EXPECT_EQ(shining(waiting), 0);

    g.TapScrew(g.ScrewById("r1"));
    g.Step(1);
    // One frame is too short for the screw to arrive, so the slot must go dark when it is claimed,
    // not when it is filled: two slots less one claimed leaves one.
    EXPECT_EQ(shining(current), 1) << "a slot a screw is bound for stops shining";
    g.TapScrew(g.ScrewById("r2"));
    // Waits until the queue both names the second box as current and has stopped moving, for at
    // most 300 steps. The 0.3 s after it gives the light time to reach full.
    ASSERT_TRUE(
        g.StepUntil([&] { return g.Queue()->GetCurrentBox() == waiting && !g.Queue()->isBoxMoving; }, 300));
    g.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(waiting->GetLight(), 1) << "the arrived box opens";
    EXPECT_EQ(waiting->renders[0]->color, engine::Color::White());
    EXPECT_EQ(shining(waiting), 2);
}

TEST(Feel, AHandPointsAtAScrewForTheCurrentBoxOnLevelOneUntilTheFirstMove) {
    // The blue screw is listed first and has no box, so a hand that simply took the first screw on
    // the board would point at the wrong one.
    GameHarness g(GameHarness::WriteLevel(
        PairedLevel(5, {Box(eColorType::Red, 2)},
                    {{"b1", eColorType::Blue}, {"r1", eColorType::Red}, {"r2", eColorType::Red}}),
        "hint"));
    HintHand* hint = g.World().FindObjectOfType<HintHand>();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsShowing());  // it waits a moment into play
    g.StepSeconds(1);
    ASSERT_TRUE(hint->IsShowing());
    EXPECT_EQ(hint->GetTarget(), g.ScrewById("r1")) << "a screw the red box takes, not the blue one";
    const engine::Vec3 tip = hint->GetNode()->GetPosition(),
                       screw = g.ScrewById("r1")->GetNode()->GetPosition();
    // A distance is allowed here instead of an exact match: the hand's position may be up to 0.6
    // units from the screw's centre.
    EXPECT_LT((tip - screw).Length(), 0.6f);

    g.TapWorld({-6, -6});  // a tap beside the board moves nothing: the hand stays
    g.Step(2);
    EXPECT_TRUE(hint->IsShowing());
    g.TapScrew(g.ScrewById("b1"));  // the first move, even another screw, ends the lesson
    g.Step(2);
    // The hand is gone from the world, not just hidden, so the hint pointer must not be used past
    // this point.
    EXPECT_EQ(g.World().FindObjectOfType<HintHand>(), nullptr);
}

TEST(Feel, NoHandAfterLevelOne) {
    HarnessOptions o = HarnessOptions::Board(GameHarness::Fixture("one_box"));
    // The level number alone decides here, and it has to be set before the harness is built from
    // these options.
    o.level = 2;
    GameHarness g(std::move(o));
    // Two seconds is twice the time in which the hand had appeared on level one, so a late hand
    // would be caught.
    g.StepSeconds(2);
    EXPECT_EQ(g.World().FindObjectOfType<HintHand>(), nullptr);
}

TEST(Feel, AWonRoundRainsConfettiWithItsFanfareAndALostOneSighs) {
    GameHarness g(GameHarness::Fixture("one_box"));
    Heard heard(g);
    // The feedback object is there from the start of the round, so it can be fetched before the
    // result is known.
    RoundFeedback* feedback = g.World().FindObjectOfType<RoundFeedback>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(g.RunBot("greedy", 30), nGame::PlayResult::Win);
    EXPECT_EQ(heard.Count("win"), 1);
    // No step is taken after the bot returns, so the full number of pieces must be alive as soon
    // as the win is reported.
    EXPECT_EQ(feedback->LiveConfetti(), RoundFeedback::kConfetti);
    g.StepSeconds(4);
    EXPECT_EQ(feedback->LiveConfetti(), 0) << "the confetti falls and is gone";

    // A one-slot row and a screw that no box takes: the level is lost.
    GameHarness lost(GameHarness::WriteLevel(
        PairedLevel(1, {Box(eColorType::Red, 1)}, {{"g", eColorType::Green}, {"r", eColorType::Red}}),
        "sigh"));
    // Each harness has its own world, so this listener hears the lost round and nothing from the
    // won one.
    Heard sigh(lost);
    lost.TapScrew(lost.ScrewById("g"));
    // The green screw fills the single holding slot and the only box wants red, so one tap leaves
    // no way on. The loss may take some steps to be declared, hence the wait of up to 200.
    ASSERT_TRUE(
        lost.StepUntil([&] { return nGame::GetPlayResult(lost.World()) == nGame::PlayResult::Lose; }, 200));
    EXPECT_EQ(sigh.Count("lose"), 1);
    EXPECT_EQ(lost.World().FindObjectOfType<RoundFeedback>()->LiveConfetti(), 0);
}

}  // namespace
}  // namespace pinfall::test
