// The lose popup and the out-of-lives popup: each cause with its cost and what continuing eases, giving
// up and retrying, the refill at its price, the free heart, and the way back once hearts return.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LiveController.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupOutLive.h"
#include "game/utility/Utility.h"
#include "lib/zanth/ui/UIButton.h"
#include "tests/game/ui/PopupButtons.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nController::PersistentData;
using nGame::nController::RoundState;
using nGame::nUI::PopupLose;
using nGame::nUI::PopupOutLive;

using namespace buttons;

// The blocker fixture with `coins`, lost for `loseID` and the popup fully shown.
std::unique_ptr<GameHarness> Lose(int loseID, int coins, bool withAds = false) {
    // The blockers board carries the screws that later tests look up by id, such as "bomb", "shut"
    // and "open".
    auto o = HarnessOptions::Board(GameHarness::Fixture("blockers"));
    if (withAds) o.sdks = HarnessOptions::Sdks::Scripted;
    auto g = std::make_unique<GameHarness>(o);
    // Start runs before any stepping, so the scripted SDKs are up by the time a test presses a
    // video button.
    if (withAds) g->Start();
    g->StepSeconds(2);  // past the hard-level banner
    // The coins are stored before the popup opens, so a test's balance is already in place when
    // its button is pressed.
    PersistentData::Coin(g->World()).Value(coins);
    // Show is called directly with the cause, so the board itself doesn't have to be played into a
    // loss.
    g->Lose()->Show(loseID);
    g->StepSeconds(0.4);
    return g;
}

// A heart stock with its countdown just started, as spending from a full stock leaves it.
void SetHearts(GameHarness& g, int hearts) {
    // The three stored values go in before LoadLive, which makes the running controller take them
    // up. Without that call it would go on with the hearts and countdown it already had. 1800
    // seconds is the half hour from which the countdown test below counts down, and the last
    // active time is set to the harness clock's present, so no time away is credited.
    PersistentData::Live(g.World()).Value(hearts);
    PersistentData::LiveCounter(g.World()).Value(1800);
    PersistentData::LastActiveTime(g.World()).Value(nGame::nUtility::Utility::UtcText(g.clock->Now()));
    nGame::nController::LiveController::gInstance(g.World())->LoadLive();
}

int Coins(GameHarness& g) {
    return PersistentData::Coin(g.World()).Value();
}
int Hearts(GameHarness& g) {
    return PersistentData::Live(g.World()).Value();
}
// Restarting a level changes little that a test can see, so the tests compare this count before
// and after a press.
int Loads(GameHarness& g) {
    return g.World().GetScenes().LoadCount();
}

// The text and cost are compared with PopupLose's own tables, whose literal values PopupTablesTest
// checks. This test is about the popup picking the right row and lighting one icon of three: for
// cause 1 only arIcons[1] may be active.
TEST(LosePopup, EachCauseShowsItsTextAndCost) {
    for (int id : {0, 1, 2}) {
        auto g = Lose(id, 100);
        PopupLose* p = g->Lose();
        ASSERT_TRUE(p->IsShow());
        EXPECT_EQ(p->txtContent->text, PopupLose::TextFor(id));
        EXPECT_EQ(p->txtCost->text, std::to_string(PopupLose::CostFor(id)));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p->arIcons[static_cast<size_t>(i)]->IsActiveSelf(), i == id) << id;
    }
}

// Out of space costs 250, so 300 coins leave 50. The round must be both Playing and unpaused
// afterwards, as either one alone could still leave the board dead to taps.
TEST(LosePopup, ContinuingOutOfSpacePaysAndAddsTwoSlotsAndTheBoardPlaysOn) {
    auto g = Lose(PopupLose::kOutOfSpace, 300);
    // The slot count is read before the press, so the check is on the two slots added and not on
    // the fixture's own row length.
    const size_t slots = g->Row()->SlotCount();
    g->PressWorld(kKeepPlaying);
    EXPECT_EQ(Coins(*g), 50);
    EXPECT_EQ(g->Row()->SlotCount(), slots + 2);
    EXPECT_FALSE(g->Lose()->IsShow());
    EXPECT_EQ(g->Logic()->GetRoundState(), RoundState::Playing);
    EXPECT_FALSE(g->Logic()->IsPause());
}

TEST(LosePopup, TooFewCoinsLeaveThePopupOpenAndTheCoinsAlone) {
    for (int id : {0, 1, 2}) {
        // One coin below the price is the nearest balance that must be refused: 249 for cause 0
        // and 99 for causes 1 and 2.
        const int coins = PopupLose::CostFor(id) - 1;
        auto g = Lose(id, coins);
        g->PressWorld(kKeepPlaying);
        EXPECT_EQ(Coins(*g), coins) << id;
        EXPECT_TRUE(g->Lose()->IsShow()) << id;
        // The round must still count as lost, otherwise a refused payment would let the board play
        // on behind the popup.
        EXPECT_TRUE(g->Logic()->IsLose()) << id;
    }
}

// This test reaches the loss through the bomb itself instead of Lose(), because continuing has to
// undo what the explosion did to that particular screw.
TEST(LosePopup, ContinuingAfterABombRemovesItAndShowsTheScrewAgain) {
    auto o = HarnessOptions::Board(GameHarness::Fixture("blockers"));
    GameHarness g(o);
    g.StepSeconds(2);
    GameHarness::Screw* bomb = g.ScrewById("bomb");
    bomb->bombCounter = 1;
    bomb->BombFiring();  // the move that runs its counter out
    // The explosion hides the screw's first child. Asserting it here gives meaning to the later
    // check that the child is active again.
    ASSERT_FALSE(bomb->GetNode()->GetChild(0)->IsActiveSelf());
    // The popup follows the explosion after a delay, so the test steps 2.5 seconds before it reads
    // the lose cause.
    g.StepSeconds(2.5);
    ASSERT_EQ(g.Logic()->GetLoseID(), PopupLose::kBombExploded);
    // Exactly the price of a bomb, so paying must end at 0 and a balance equal to the cost must be
    // accepted.
    PersistentData::Coin(g.World()).Value(100);
    g.Lose()->OnClickKeepPlaying();
    EXPECT_EQ(Coins(g), 0);
    EXPECT_FALSE(bomb->isBomb);
    EXPECT_TRUE(bomb->GetNode()->GetChild(0)->IsActiveSelf());
    EXPECT_EQ(g.Logic()->GetRoundState(), RoundState::Playing);
}

// The cost is 100, so 120 coins leave 20. Both named screws are checked, because continuing must
// clear the shutter on every one of them and not just on the screw that closed.
TEST(LosePopup, ContinuingAfterAClosedShutterOpensEveryShutter) {
    auto g = Lose(PopupLose::kShutterClosed, 120);
    g->Lose()->OnClickKeepPlaying();
    EXPECT_EQ(Coins(*g), 20);
    EXPECT_FALSE(g->ScrewById("shut")->isShutter);
    EXPECT_FALSE(g->ScrewById("open")->isShutter);
}

TEST(LosePopup, ARowAtItsLimitTakesNoMoneyForSlotsItCannotAdd) {
    // 1000 coins cover the price of 250 four times over, so a refusal here can only come from the
    // row's limit and not from the balance.
    auto g = Lose(PopupLose::kOutOfSpace, 1000);
    while (g->Row()->SlotCount() < nGame::nController::HoleSlotParent::kMaxSlots) g->Row()->InitNewSlot();
    const size_t slots = g->Row()->SlotCount();
    g->Lose()->OnClickKeepPlaying();
    EXPECT_EQ(Coins(*g), 1000);
    EXPECT_EQ(g->Row()->SlotCount(), slots);
    EXPECT_TRUE(g->Lose()->IsShow());
}

// Both buttons start the level again with one more scene load, and only the hearts tell them
// apart: from 3, retry leaves 3 and giving up leaves 2. The balance is 0, so neither may depend on
// coins.
TEST(LosePopup, RetryIsFreeAndGivingUpSpendsAHeart) {
    for (auto [button, heartsLeft] : {std::pair{kRetry, 3}, {kGiveUp, 2}}) {
        auto g = Lose(PopupLose::kOutOfSpace, 0);
        SetHearts(*g, 3);
        const int loads = Loads(*g);
        g->PressWorld(button);
        // The scene load is counted after one more frame, not straight after the press.
        g->Step();
        EXPECT_EQ(Hearts(*g), heartsLeft);
        EXPECT_EQ(Loads(*g), loads + 1) << "the same level starts again";
    }
}

// With one heart the stock falls to 0, so the level must not start again. The load count stays as
// it was, and the out-of-lives popup takes the place of the lose popup.
TEST(LosePopup, GivingUpTheLastHeartOpensTheOutOfLivesPopupOverTheBoard) {
    auto g = Lose(PopupLose::kOutOfSpace, 0);
    SetHearts(*g, 1);
    const int loads = Loads(*g);
    g->Lose()->OnClickGiveUp();
    g->Step();
    EXPECT_EQ(Hearts(*g), 0);
    EXPECT_EQ(Loads(*g), loads);
    EXPECT_TRUE(PopupOutLive::gInstance(g->World())->IsShow());
    EXPECT_FALSE(g->Lose()->IsShow());
}

// The out-of-lives popup over a board with no heart left, fully shown.
std::unique_ptr<GameHarness> OutOfLives(int coins, bool withAds = false) {
    // The popup is reached as a player reaches it, by giving up the last heart. That leaves 0
    // hearts and a running countdown, and the coins passed in stay untouched because giving up
    // costs none.
    auto g = Lose(PopupLose::kOutOfSpace, coins, withAds);
    SetHearts(*g, 1);
    g->Lose()->OnClickGiveUp();
    g->StepSeconds(0.4);
    return g;
}

TEST(OutOfLivesPopup, TheCountdownIsTheHeartTimerInEveryFrame) {
    auto g = OutOfLives(0);
    auto* popup = PopupOutLive::gInstance(g->World());
    auto* lives = nGame::nController::LiveController::gInstance(g->World());
    // The label is compared with the controller's text after every single frame, so a label that
    // refreshed late, even by one frame at a change of second, would fail.
    for (int i = 0; i < 90; ++i) {
        g->Step();
        EXPECT_EQ(popup->txtTimeCounter->text, lives->CountdownText());
    }
    // About 0.4 seconds pass while the popup opens and 90 frames add 1.5 at 60 frames a second.
    // 1800 less 1.9 is 1798.1, which reads as 29:58.
    EXPECT_EQ(popup->txtTimeCounter->text, "29:58");
}

// 249 and 250 stand on either side of the price. At 249 nothing may change; at 250 the coins go to
// 0, the hearts to a full 5, and the level loads once more.
TEST(OutOfLivesPopup, TheRefillCostsTwoHundredAndFiftyCoins) {
    for (int coins : {249, 250}) {
        auto g = OutOfLives(coins);
        const int loads = Loads(*g);
        g->PressWorld(kRefill);
        g->Step();
        const bool bought = coins >= 250;
        EXPECT_EQ(Coins(*g), bought ? 0 : coins);
        EXPECT_EQ(Hearts(*g), bought ? 5 : 0);
        EXPECT_EQ(Loads(*g), loads + (bought ? 1 : 0));
    }
}

// The first press finds no video ready and must leave the popup open with nothing shown. Only the
// second press, after rewardedReady is set, may start a video.
TEST(OutOfLivesPopup, AWatchedVideoGivesOneHeartAndNoVideoLeavesThePopup) {
    auto g = OutOfLives(0, true);
    auto* popup = PopupOutLive::gInstance(g->World());
    g->PressWorld(kFreeHeart);
    EXPECT_EQ(g->mediation->rewardedShows, 0);
    EXPECT_TRUE(popup->IsShow());
    g->mediation->rewardedReady = true;
    const int loads = Loads(*g);
    g->StepSeconds(0.3);  // past the button's tap guard
    g->PressWorld(kFreeHeart);
    ASSERT_EQ(g->mediation->rewardedShows, 1);
    // The scripted mediation does not finish a video by itself, so the test raises the reward
    // callback by hand. The heart is tied to this callback and not to the video having been shown.
    g->mediation->rewarded.onReceivedReward.Invoke("unit", {"heart", 1}, {"unit", "Sim Exchange", "", 0});
    g->StepSeconds(0.4);
    EXPECT_EQ(Hearts(*g), 1);
    EXPECT_EQ(Loads(*g), loads + 1);
}

// The popup stays open when a heart returns and only then offers its play button, so the player
// decides when the level starts again.
TEST(OutOfLivesPopup, HeartsGivenBackOfferAWayBackToTheBoard) {
    auto g = OutOfLives(0);
    auto* popup = PopupOutLive::gInstance(g->World());
    EXPECT_FALSE(popup->btnPlay->GetNode()->IsActiveSelf());
    // The clock moves a full heart period of 1800 seconds, and setting waitTime to 0 below ends
    // the controller's own countdown as well.
    g->AdvanceClock(1800);
    g->StepSeconds(0.2);
    auto* lives = nGame::nController::LiveController::gInstance(g->World());
    lives->waitTime = 0;  // the countdown ends
    g->Step(3);
    // Only more than zero is required, since the play button depends on having a heart and not on
    // how many came back.
    ASSERT_GT(Hearts(*g), 0);
    EXPECT_TRUE(popup->IsShow()) << "hearts coming back do not close it";
    EXPECT_TRUE(popup->btnPlay->GetNode()->IsActiveSelf());
    const int loads = Loads(*g);
    popup->OnClickPlay();
    g->Step();
    EXPECT_EQ(Loads(*g), loads + 1);
}

}  // namespace
}  // namespace pinfall::test
