/*
 * Checks how hearts are spent, refilled, stored and shown by booting a game world, calling its
 * live controller and comparing the labels with the persisted values. Time moves in two ways:
 * AdvanceClock shifts the wall clock, while Step runs frames that wear down the running countdown.
 * The stored counter and the stored time, its anchor, together let a reload or a restart work out
 * what is left. Boot has to come before the controller is used, and dropping the world and booting
 * again plays a restart on the same store.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/controller/GameLogic.h"
#include "game/controller/LiveController.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupOutLive.h"
#include "game/utility/Utility.h"
#include "tests/support/GameHarness.h"

using nGame::nController::GameLogic;
using nGame::nController::LiveController;
using nGame::nController::PersistentData;
using nGame::nUI::PopupOutLive;
using nGame::nUtility::Utility;

namespace {

// The helpers look up the controller and the popup in the world on each call and keep no pointer,
// because spending a heart can reload the scene and a restart replaces the world.
class LivesTest : public pinfall::test::HarnessTest {
protected:
    LivesTest() : HarnessTest(pinfall::test::HarnessOptions::Screens()) {}
    LiveController& Lives() { return *LiveController::gInstance(*world); }
    std::string TimeLabel() { return Lives().txtTime->text; }
    std::string LiveLabel() { return Lives().txtLive->text; }
    // A popup that does not exist counts as not shown, so this can be asked before one has been
    // created.
    bool OutOfLivesShown() {
        return PopupOutLive::gInstance(*world) && PopupOutLive::gInstance(*world)->IsShow();
    }
    // Uses the format of the stored time, so the two compare as plain text, to the whole second.
    std::string Now() { return Utility::UtcText(clock->Now()); }
    // Spends a heart and lets the reload (if any) happen.
    void Spend() {
        Lives().DecreaseLive();
        Step(3);
    }
};

TEST_F(LivesTest, FreshInstallIsFullAndStoresOnlyTheTime) {
    Boot();
    ASSERT_NE(LiveController::gInstance(*world), nullptr);
    EXPECT_EQ(LiveLabel(), "5");
    EXPECT_EQ(TimeLabel(), "FULL");
    EXPECT_EQ(PersistentData::LastActiveTime(*world).Value(), Now());
    // The full five hearts are shown without being stored: neither the heart count nor the
    // countdown has a key until something changes them.
    EXPECT_FALSE(PersistentData::Live(*world).HasKey());
    EXPECT_FALSE(PersistentData::LiveCounter(*world).HasKey());
    EXPECT_TRUE(world->GetLog().CountCaptured("Check Live") == 1);
}

TEST_F(LivesTest, FirstHeartFromFullStartsTheCountdownAndASecondDoesNotRestartIt) {
    Boot();
    const int loads = world->GetScenes().LoadCount();
    // Taken before the heart is spent, since this moment must become the anchor and stay it after
    // the second heart.
    const std::string spentAt = Now();
    Spend();
    EXPECT_EQ(world->GetScenes().LoadCount(), loads + 1) << "the level restarts";
    EXPECT_EQ(PersistentData::Live(*world).Value(), 4);
    EXPECT_EQ(PersistentData::LiveCounter(*world).Value(), 1800);
    EXPECT_EQ(PersistentData::LastActiveTime(*world).Value(), spentAt);
    EXPECT_EQ(LiveLabel(), "4");
    // A few frames have taken a fraction off 1800 seconds, and the label drops the fraction: 1799
    // is 29:59.
    EXPECT_EQ(TimeLabel(), "29:59");

    AdvanceClock(100);
    Step(60 * 2);
    Spend();
    EXPECT_EQ(PersistentData::Live(*world).Value(), 3);
    EXPECT_EQ(PersistentData::LiveCounter(*world).Value(), 1800);
    // Had the second heart moved the anchor, the 100 seconds already waited would be lost.
    EXPECT_EQ(PersistentData::LastActiveTime(*world).Value(), spentAt);
    // The reload re-derives the countdown from the anchor: 1800 - 100 s.
    EXPECT_EQ(TimeLabel(), "28:19");
}

TEST_F(LivesTest, AllMissingHeartsComeBackTogetherAfterOneCountdown) {
    Boot();
    for (int i = 0; i < 3; ++i) Spend();
    ASSERT_EQ(PersistentData::Live(*world).Value(), 2);
    // LoadLive works the countdown out again from the store: 1800 - 1799 leaves one second, and
    // the 30 frames are too few to use it up.
    AdvanceClock(1799);
    Lives().LoadLive();
    Step(30);
    EXPECT_EQ(PersistentData::Live(*world).Value(), 2) << "one second is still left";
    AdvanceClock(1);
    Lives().LoadLive();
    Step(5);
    // The heart count goes from 2 straight to 5, not to 3, when the single countdown ends.
    EXPECT_EQ(PersistentData::Live(*world).Value(), 5);
    EXPECT_EQ(TimeLabel(), "FULL");
}

TEST_F(LivesTest, QuitAndRestartContinuesOrRefillsTheCountdown) {
    struct Case {
        double closedSeconds;
        int livesAfterAFewFrames;
        const char* label;
    };
    // Quitting leaves 600 seconds. After 400 closed seconds 200 remain, shown as 03:19 once a
    // frame has run; 700 is more than 600, so the heart is back.
    const Case cases[] = {{400, 4, "03:19"}, {700, 5, "FULL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedSeconds);
        world.reset();
        // Removing the store makes each case start as a fresh install with five hearts; the world
        // that uses it is dropped first.
        std::filesystem::remove(storeFile);
        Boot();
        Spend();
        AdvanceClock(1200);
        Lives().LoadLive();
        ASSERT_FLOAT_EQ(Lives().waitTime, 600);
        // Quitting stores the remaining 600 with the current time as the new anchor, so the 1200
        // seconds already counted are not subtracted again at the next start.
        world->SendApplicationQuit();
        EXPECT_EQ(PersistentData::LiveCounter(*world).Value(), 600);
        EXPECT_EQ(PersistentData::LastActiveTime(*world).Value(), Now());
        world.reset();

        AdvanceClock(c.closedSeconds);
        Boot();
        EXPECT_EQ(PersistentData::Live(*world).Value(), c.livesAfterAFewFrames);
        EXPECT_EQ(TimeLabel(), c.label);
    }
}

TEST_F(LivesTest, IncreaseNeverGoesBeyondFive) {
    Boot();
    for (int i = 0; i < 4; ++i) Spend();
    ASSERT_EQ(PersistentData::Live(*world).Value(), 1);
    // 1 + 5 would be 6, so this call reaches the cap, and the next one starts at it.
    Lives().IncreaseLive(5);
    EXPECT_EQ(PersistentData::Live(*world).Value(), 5);
    Lives().IncreaseLive(1);
    EXPECT_EQ(PersistentData::Live(*world).Value(), 5);
    EXPECT_EQ(TimeLabel(), "FULL");
}

TEST_F(LivesTest, LastHeartShowsThePopupOverTheBoardAndNoneLeftSpendsNothing) {
    Boot();
    for (int i = 0; i < 4; ++i) Spend();
    const int loads = world->GetScenes().LoadCount();
    // The fifth heart takes the count to zero, and unlike the earlier ones it must not reload the
    // scene.
    Spend();
    EXPECT_EQ(PersistentData::Live(*world).Value(), 0);
    EXPECT_EQ(world->GetScenes().LoadCount(), loads) << "the board stays";
    EXPECT_TRUE(OutOfLivesShown());
    EXPECT_TRUE(GameLogic::gInstance(*world)->IsPause());

    // Hidden first, so that the popup seen below can only come from the refused spend.
    PopupOutLive::gInstance(*world)->HHide();
    Spend();
    EXPECT_EQ(PersistentData::Live(*world).Value(), 0) << "refused below zero";
    EXPECT_TRUE(OutOfLivesShown());
    EXPECT_EQ(world->GetLog().CountCaptured("DecreaseLive refused: no heart left"), 1);
}

TEST_F(LivesTest, StartingWithNoHeartShowsThePopup) {
    Boot();
    for (int i = 0; i < 5; ++i) Spend();
    world->SendApplicationQuit();
    world.reset();
    // A minute is far less than the countdown, so no heart returns, and the popup has to come from
    // the start of the new world.
    AdvanceClock(60);
    Boot();
    EXPECT_EQ(PersistentData::Live(*world).Value(), 0);
    EXPECT_TRUE(OutOfLivesShown());
}

TEST_F(LivesTest, PauseStoresTheAnchorAndAClockSetBackLengthensTheCountdown) {
    Boot();
    Spend();
    world->SendApplicationPause(true);
    EXPECT_EQ(PersistentData::LiveCounter(*world).Value(), 1799);
    // The negative time away adds to the countdown: 1799 + 3600 = 5399, and one frame later the
    // label reads 5398 seconds, 01:29:58.
    AdvanceClock(-3600);
    Lives().LoadLive();
    Step(1);
    EXPECT_EQ(TimeLabel(), "01:29:58");
}

}  // namespace
