// The win popup: what opening it counts and raises, the meter and its video, the one claim it pays, the
// interstitial from the win of level 19, and the next level two seconds after the claim.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupWin.h"
#include "lib/zanth/ui/UIButton.h"
#include "tests/game/ui/PopupButtons.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nController::GameManager;
using nGame::nController::PersistentData;
using nGame::nUI::PopupWin;

using namespace buttons;

// The one-box level played as `level`, won at once; with ads the scripted SDKs are up and running.
std::unique_ptr<GameHarness> WinLevel(int level, bool withAds = false) {
    auto o = HarnessOptions::Board(GameHarness::Fixture("one_box"));
    o.level = level;
    if (withAds) o.sdks = HarnessOptions::Sdks::Scripted;
    auto g = std::make_unique<GameHarness>(o);
    if (withAds) {
        g->Start();
        // Both kinds of ad start as not ready, so ReportWin below cannot open an interstitial over
        // the popup, and a test decides for itself when a video becomes available.
        g->mediation->interstitialReady = g->mediation->rewardedReady = false;
    }
    g->Logic()->ReportWin();
    g->StepSeconds(0.4);  // the show has ended: the buttons are where a tap script presses them
    return g;
}

int Coins(GameHarness& g) {
    return PersistentData::Coin(g.World()).Value();
}

// Holds the arrow where the test puts it.
void PutArrow(GameHarness& g, float x) {
    PopupWin* win = g.Win();
    // The tween goes first, or it would move the arrow again on the next frame. The y position is
    // kept, and the closing step lets the popup read the new x into its label.
    win->tween.Kill();
    win->goArrow->SetLocalPosition({x, win->goArrow->GetLocalPosition().y, 0});
    g.Step();
}

// The rows sit around the points where something changes. Progress counts from the last unlock, so
// level 11 is 1/15 toward the one at 25, and at 56 no unlock is left and the bar is hidden. The
// meter first appears at 15. Level 9 raises both flags at once.
TEST(WinPopup, OpeningCountsTheLevelAndShowsWhatComesNext) {
    const struct {
        int level;
        const char* progress;  // "" when the bar is hidden
        const char* icon;
        bool meter, boosterFlag, featureFlag;
    } cases[] = {
        {4, "4/10", "ui/icon_feature_star", false, true, false},
        {7, "7/10", "ui/icon_feature_star", false, false, false},
        {9, "9/10", "ui/icon_feature_star", false, true, true},
        {10, "10/10", "ui/icon_feature_star", false, false, false},
        {11, "1/15", "ui/icon_feature_rope", false, false, false},
        {14, "4/15", "ui/icon_feature_rope", false, true, false},
        {15, "5/15", "ui/icon_feature_rope", true, false, false},
        {24, "14/15", "ui/icon_feature_rope", true, false, true},
        {54, "14/15", "ui/icon_feature_shutter", true, false, true},
        {56, "", "", true, false, false},
    };
    for (const auto& c : cases) {
        auto g = WinLevel(c.level);
        PopupWin* win = g->Win();
        ASSERT_TRUE(win->IsShow()) << c.level;
        // The stored value counts completed levels, so winning level 4 stores 4 as soon as the
        // popup opens, before any claim.
        EXPECT_EQ(PersistentData::PlayingLevel(g->World()).Value(), c.level);
        EXPECT_EQ(win->txtLevelCompleted->text, std::to_string(c.level));
        // The first character decides: an empty progress text means that the bar must be hidden.
        EXPECT_EQ(win->goFeatureProgress->IsActiveSelf(), *c.progress != 0) << c.level;
        if (*c.progress) {
            EXPECT_EQ(win->txtFeatureProgress->text, c.progress);
            EXPECT_EQ(win->iconFeatureProgress->GetSpriteName(), c.icon) << c.level;
        }
        EXPECT_EQ(win->goGacha->IsActiveSelf(), c.meter) << c.level;
        EXPECT_EQ(win->goClaimAd->IsActiveSelf(), c.meter) << c.level;
        auto* manager = GameManager::Instance(g->World());
        EXPECT_EQ(manager->isNewBoosterUnlock, c.boosterFlag) << c.level;
        EXPECT_EQ(manager->isNewFeatureUnlock, c.featureFlag) << c.level;
    }
}

// Level 7 of 10 fills to 0.7 and takes 0.7 seconds. At 0.4 seconds the bar must be visibly under
// way but short of its target, hence the wide bounds; 0.35 more makes 0.75, just past the end,
// where it must rest exactly on 0.7.
TEST(WinPopup, TheProgressBarFillsToItsTargetInAsManySeconds) {
    auto g = WinLevel(7);  // 0.4 s after the popup opened
    engine::Image* fill = g->Win()->fillFeatureProgress;
    EXPECT_GT(fill->fillAmount, 0.2f);
    EXPECT_LT(fill->fillAmount, 0.65f);
    g->StepSeconds(0.35);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.7f);
}

// The base reward of 10 is multiplied by the zone under the arrow: 5 at x = 0, 3 at -234 and 2 at
// 300. The last entry brings the arrow back to the middle, so the tap below is worth 50.
TEST(WinPopup, TheVideoPaysWhatTheArrowShowsAtTheTap) {
    auto g = WinLevel(15, true);
    PopupWin* win = g->Win();
    for (auto [x, label] : {std::pair{0.0f, "50"}, {-234.0f, "30"}, {300.0f, "20"}, {0.0f, "50"}}) {
        PutArrow(*g, x);
        EXPECT_EQ(win->txtRewardAds->text, label) << x;
    }
    const int before = Coins(*g);
    g->mediation->rewardedReady = true;
    g->PressWorld(kVideo);
    ASSERT_EQ(g->mediation->rewardedShows, 1);
    // isStop freezes the multiplier from the tap on. Without it, the arrow's movement during the
    // video would change what is paid.
    EXPECT_TRUE(win->isStop);
    PutArrow(*g, 300);  // the arrow moves on; the multiplier stays where it was at the tap
    EXPECT_EQ(win->txtRewardAds->text, "50");
    // The payment comes with the reward callback, so the balance is compared only after it has
    // been raised.
    g->mediation->rewarded.onReceivedReward.Invoke("unit", {"coins", 1}, {"unit", "Sim Exchange", "", 0});
    g->StepSeconds(0.3);
    EXPECT_EQ(Coins(*g), before + 50);
    EXPECT_TRUE(win->isClaimed);
}

// A tap that finds no video must release the multiplier again, or the label would stay at 50 while
// the arrow moved on. At x = 300 it has to read 20.
TEST(WinPopup, WithNoVideoReadyTheLabelFollowsTheArrowAgain) {
    auto g = WinLevel(20, true);
    PopupWin* win = g->Win();
    PutArrow(*g, 0);
    win->OnClickClaimAds();
    EXPECT_EQ(g->mediation->rewardedShows, 0);
    EXPECT_FALSE(win->isStop);
    PutArrow(*g, 300);
    EXPECT_EQ(win->txtRewardAds->text, "20");
    EXPECT_TRUE(win->IsShow());
}

// Closing the video raises onHidden without the reward callback. Nothing is claimed, but the
// multiplier stays frozen at its tapped value, and the plain continue button must still pay its
// 10.
TEST(WinPopup, AVideoClosedWithoutItsRewardPaysNothingAndLeavesBothButtons) {
    auto g = WinLevel(20, true);
    PopupWin* win = g->Win();
    const int before = Coins(*g);
    g->mediation->rewardedReady = true;
    win->OnClickClaimAds();
    ASSERT_EQ(g->mediation->rewardedShows, 1);
    g->mediation->rewarded.onHidden.Invoke("unit", {"unit", "Sim Exchange", "", 0});
    g->StepSeconds(1);
    EXPECT_EQ(Coins(*g), before);
    EXPECT_FALSE(win->isClaimed);
    EXPECT_TRUE(win->isStop);
    g->PressWorld(kContinueBesideVideo);
    EXPECT_EQ(Coins(*g), before + 10);
}

// The coins are stored at the moment of the tap, so leaving during the coin animation cannot lose
// them. The button turns grey and later claims of either kind are ignored.
TEST(WinPopup, OneClaimPerPopupShownAtOnceAndTheNextLevelTwoSecondsLater) {
    auto g = WinLevel(1);
    PopupWin* win = g->Win();
    const int before = Coins(*g);
    const int loads = g->World().GetScenes().LoadCount();
    g->PressWorld(kContinueAlone);
    const long claimed = g->Frame();
    EXPECT_EQ(Coins(*g), before + 10) << "credited before the coins fly";
    EXPECT_EQ(win->btnCompleted->GetNode()->GetComponent<engine::Image>()->GetSpriteName(), "ui/button_grey");
    // Four rounds of 0.3 seconds make 1.2, which keeps all the repeated taps inside the two
    // seconds before the next level loads.
    for (int i = 0; i < 4; ++i) {
        g->StepSeconds(0.3);
        g->PressWorld(kContinueAlone);
        win->OnClickClaimAds();
    }
    EXPECT_EQ(Coins(*g), before + 10);
    // The wait is counted from the claim at 60 frames a second, so 120 frames are due, give or
    // take one. The limit of 200 ends the test if the load never comes. The repeated taps above
    // must not have restarted the delay.
    ASSERT_TRUE(g->StepUntil([&] { return g->World().GetScenes().LoadCount() > loads; }, 200));
    EXPECT_NEAR(static_cast<double>(g->Frame() - claimed), 120, 1) << "two seconds after the claim";
}

// WinLevel is not used here because it marks the interstitial as not ready before the win. This
// test needs it ready when ReportWin runs, so that only the level decides: 18 shows none, while 19
// and 25 show one each.
TEST(WinPopup, TheInterstitialIsFirstAskedForAtTheWinOfLevelNineteen) {
    for (int level : {18, 19, 25}) {
        auto o = HarnessOptions::Board(GameHarness::Fixture("one_box"));
        o.level = level;
        o.sdks = HarnessOptions::Sdks::Scripted;
        GameHarness g(o);
        g.Start();
        g.mediation->interstitialReady = true;
        g.Logic()->ReportWin();
        g.Step();
        EXPECT_EQ(g.mediation->interstitialShows, level >= 19 ? 1 : 0) << level;
    }
}

}  // namespace
}  // namespace pinfall::test
