/*
 * Runs the loading screen from boot to fade and checks the small pieces around it: the bar's step
 * function, the cycling dots, the toast and the delayed call. Most tests boot a whole game through
 * the harness and advance it by counted frames, so timings are exact frame numbers and not waits.
 * The bar and the game scene progress separately, and the screen goes only when the bar is full
 * and the scene has loaded. Completing a boot stores a preference that the next boot reads.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/controller/GameManager.h"
#include "game/loading/LoadUiAsync.h"
#include "game/loading/TextLoading.h"
#include "game/ui/UIIngame.h"
#include "tests/support/GameHarness.h"

using nGame::nController::GameManager;
using nGame::nLoading::LoadUiAsync;

namespace {

class LoadingTest : public pinfall::test::HarnessTest {
protected:
    LoadingTest() : HarnessTest(pinfall::test::HarnessOptions::Screens()) {}
    // Searches the world on each call because the screen disappears during a step. A kept pointer
    // would dangle, while a new search returns null.
    LoadUiAsync* Loader() { return world->FindObjectOfType<LoadUiAsync>(true); }
};

TEST_F(LoadingTest, BarNeverGoesBackAndFinishesThenTheScreenFadesAway) {
    // The second boot must find the preference saved by the first, so firstTimeLoad is true in the
    // first round and false in the second.
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot);
        Boot("one_box", nGame::kLoadingScene);
        ASSERT_NE(Loader(), nullptr);
        EXPECT_EQ(Loader()->firstTimeLoad->Value(), boot == 0);
        engine::Image* fill = Loader()->fill;
        float last = fill->fillAmount;
        bool gameSceneSeen = false;
        int frames = 0;
        // At most about 1 / (0.01 * 0.33) steps of the bar, one per frame, plus the fade.
        while (Loader() && frames < 330) {
            Step(1);
            ++frames;
            // The step may have removed the screen, so this comes before anything is read from it.
            // It also leaves last holding the bar's value from the final frame in which the screen
            // existed, which is checked below to be full.
            if (!Loader()) break;
            EXPECT_GE(Loader()->fill->fillAmount, last);
            last = Loader()->fill->fillAmount;
            // Looked at only while the screen still exists, so a true value means the two
            // overlapped.
            gameSceneSeen = gameSceneSeen || nGame::nUI::UIIngame::Instance(*world) != nullptr;
        }
        EXPECT_EQ(Loader(), nullptr) << "the loading screen is gone";
        EXPECT_FLOAT_EQ(last, 1.0f);
        EXPECT_TRUE(gameSceneSeen) << "the game scene ran under the loading screen";
        EXPECT_EQ(world->GetScenes().GetActiveSceneName(), nGame::kGameScene);
        EXPECT_EQ(world->GetPrefs().GetString("firstTimeLoad"), "false");
        // Quit is sent while the world still exists, and the world is then dropped so that the
        // next round boots a new one.
        world->SendApplicationQuit();
        world.reset();
    }
}

// The page fetches the game's assets while the loading screen runs: the bar keeps its own pace, the
// screen stays over the boot until the game scene could load, then goes.
TEST(LoadingContentTest, ScreenStaysUntilTheGameContentHasArrivedThenFades) {
    // Captured by reference, so setting it later changes what the running game is told. It is
    // declared before the harness and so outlives it.
    bool arrived = false;
    pinfall::test::HarnessOptions options = pinfall::test::HarnessOptions::Screens();
    options.contentReady = [&arrived] { return arrived; };
    pinfall::test::GameHarness h(options);
    h.Boot("one_box", nGame::kLoadingScene);
    engine::World* world = &h.World();
    auto Loader = [world] { return world->FindObjectOfType<LoadUiAsync>(true); };
    auto Step = [&h](int n) { h.Step(n); };
    ASSERT_NE(Loader(), nullptr);
    // The slowest bar needs about 304 frames at one step per frame, so after 400 only the content
    // can be holding the screen.
    Step(400);  // past the slowest bar
    ASSERT_NE(Loader(), nullptr) << "the screen went before the game scene loaded";
    EXPECT_FLOAT_EQ(Loader()->fill->fillAmount, 1.0f);
    EXPECT_EQ(nGame::nUI::UIIngame::Instance(*world), nullptr);
    EXPECT_NE(world->GetScenes().GetActiveSceneName(), nGame::kGameScene);
    EXPECT_TRUE(Loader()->firstTimeLoad->Value()) << "no boot completed yet";
    arrived = true;
    int frames = 0;
    // The cap ends the loop if the screen stays, so a fault fails the test and does not hang it.
    while (Loader() && frames < 60) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(Loader(), nullptr);
    EXPECT_LE(frames, static_cast<int>(LoadUiAsync::kFadeSeconds * 60) + 6) << "the fade, and a frame or two";
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), nGame::kGameScene);
    EXPECT_EQ(world->GetPrefs().GetString("firstTimeLoad"), "false");
}

TEST(LoadingProgressTest, EveryStepMovesForwardAndTheSlowestFillsWithinBound) {
    float current = 0;
    int steps = 0;
    // With the smallest factor a step is about 0.01 * 0.33 = 0.0033, and 1 / 0.0033 is just over
    // 303, hence the bound of 304. The check that each step moves forward also keeps this loop
    // from running for ever.
    while (current < 1) {
        const float next = LoadUiAsync::NextProgress(current, LoadUiAsync::kMinFactor);
        ASSERT_GT(next, current);
        current = next;
        ++steps;
    }
    EXPECT_LE(steps, 304);
}

TEST(TextLoadingTest, DotsCycleBehindTheLabelWhileEnabled) {
    engine::World w{engine::WorldConfig{}};
    engine::Node* node = w.CreateNode("Label");
    // Set before the dots component is added, which takes the label's text as the base it puts
    // dots behind.
    node->AddComponent<engine::Text>()->text = "LOADING";
    auto* dots = node->AddComponent<nGame::nLoading::TextLoading>();
    EXPECT_EQ(dots->strLoading, "LOADING");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // Each sample is 18 frames after the last and sees the next state: one, two, three, no
        // dots, then one again.
        w.StepFrames(18);
        seen.push_back(dots->textLoading->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
    dots->SetEnabled(false);
    w.StepFrames(60);
    EXPECT_EQ(dots->textLoading->text, "LOADING.");
}

// The second toast comes 30 frames after the first. At 3 + 86 = 89 frames it is still opaque, just
// short of 1.5 s at 60 frames a second, though the first toast's hold would have ended by then. At
// 121 frames it has faded out, but its node stays active.
TEST_F(LoadingTest, ToastHoldsThenFadesAndANewOneStartsAfresh) {
    Boot();
    GameManager* gm = GameManager::Instance(*world);
    ASSERT_NE(gm, nullptr);
    auto* label = gm->tempText->GetComponent<engine::Text>();
    gm->ShowText("The extra box has already been used");
    EXPECT_EQ(label->text, "The extra box has already been used");
    EXPECT_FLOAT_EQ(label->color.a, 1);
    Step(30);
    gm->ShowText("SLOT IS FULL!");
    EXPECT_EQ(label->text, "SLOT IS FULL!");
    EXPECT_FLOAT_EQ(label->color.a, 1);
    Step(3);
    EXPECT_GT(gm->tempText->GetLocalScale().x, 1.0f) << "the pop";
    Step(86);
    EXPECT_FLOAT_EQ(label->color.a, 1) << "a fresh 1.5 s hold";
    EXPECT_FLOAT_EQ(gm->tempText->GetLocalScale().x, 1.0f);
    Step(32);
    EXPECT_FLOAT_EQ(label->color.a, 0);
    EXPECT_TRUE(gm->tempText->IsActiveSelf());
}

TEST_F(LoadingTest, DelayDoFunctionRunsOnceOnGameTime) {
    Boot();
    int runs = 0;
    GameManager::Instance(*world)->DelayDoFunction(0.5f, [&] { ++runs; });
    // Half a second is 30 frames. The checks at 29 and 31 leave one frame of slack on either side
    // for rounding, and the last 60 frames show that the call does not repeat.
    Step(29);
    EXPECT_EQ(runs, 0);
    Step(2);
    EXPECT_EQ(runs, 1);
    Step(60);
    EXPECT_EQ(runs, 1);
}

// Writes docs-ready pictures of the loading screen when PINFALL_SHOT_DIR names a folder.
TEST_F(LoadingTest, ScreenshotOfTheLoadingScreen) {
    const char* dir = std::getenv("PINFALL_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set PINFALL_SHOT_DIR to write the picture";
    Boot("one_box", nGame::kLoadingScene);
    Step(30);
    auto device = engine::RenderDevice::Offscreen(1080, 1920, PINFALL_ASSETS_DIR);
    ASSERT_NE(device, nullptr);
    engine::RenderSystem renderer;
    // The loading screen is made of UI elements, so the UI has to be drawn through this hook for
    // them to be in the picture.
    renderer.uiHook = [](engine::World& w, engine::RenderDevice& d) { w.GetUI().Draw(w, d); };
    renderer.Render(*world, *device);
    std::string error;
    EXPECT_TRUE(device->SavePng(std::string(dir) + "/loading.png", error)) << error;
}

}  // namespace
