// The sounds follow the game's own moments: a screw's unscrewing and screwing-in, the lid landing, the
// box change, a bar losing its last screw, the round's end; and the buzz comes with the big ones.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/game/feel/Heard.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using Screw = GameHarness::Screw;

TEST(SoundEvents, AWholeLevelSoundsInTheOrderItPlays) {
    // One box of two red slots; a blue screw goes to the holding row first.
    GameHarness g(GameHarness::WriteLevel(
        PairedLevel(5, {Box(eColorType::Red, 2)},
                    {{"r1", eColorType::Red}, {"b1", eColorType::Blue}, {"r2", eColorType::Red}}),
        "sounds"));
    g.Step(10);
    Heard heard(g);
    g.TapScrew(g.ScrewById("b1"));
    g.StepSeconds(1);
    Screw* r1 = g.ScrewById("r1");
    g.TapScrew(r1);
    // The landing sounds in the frame the screw-in animation ends (its event).
    long homeFrame = -1;
    g.Step(20);  // out of the hole and on its way; the screw-in has not begun
    ASSERT_FALSE(r1->_isIn);
    for (int i = 0; i < 90 && homeFrame < 0; ++i) {
        g.Step(1);
        if (r1->_isIn) homeFrame = g.Frame();
    }
    ASSERT_GT(homeFrame, 0);
    EXPECT_EQ(heard.all.back(), std::make_pair(homeFrame, std::string("slot_box")));
    g.TapScrew(g.ScrewById("r2"));
    ASSERT_TRUE(g.StepUntil([&] { return nGame::GetPlayResult(g.World()) == nGame::PlayResult::Win; }, 400));
    g.Step(5);

    // b1 leaves its partner holding their bar; r1 lets that bar fall in its tap's frame, before its own
    // unscrewing is heard (the animation starts on the next step); r2 is alone on its bar.
    const std::vector<std::string> expected = {
        "unscrew", "slot_hold", "bar_fall_medium", "unscrew",   "slot_box", "bar_fall_medium",
        "unscrew", "slot_box",  "box_close",       "box_slide", "win"};
    std::vector<std::string> names = heard.Names();
    std::erase(names, "coin");
    EXPECT_EQ(names, expected);
    // The lid lands 0.3 s into the close, which starts as the last screw is home; the slide follows 0.65 s
    // after the close began.
    const long close = heard.FrameOf("box_close"), slide = heard.FrameOf("box_slide");
    EXPECT_NEAR(static_cast<double>(slide - close), (0.65 - 0.3) * 60, 2);
    EXPECT_GE(heard.buzzes, 2);  // the lid and the win
}

TEST(SoundEvents, AFallingBarSoundsItsSizeInTheTapsFrame) {
    struct Case {
        const char* sprite;
        const char* sound;
    };
    for (const Case c : {Case{"board/bar_2", "bar_fall_small"}, Case{"board/bar_4", "bar_fall_medium"},
                         Case{"board/bar_7", "bar_fall_large"}}) {
        LevelRecord level = MakeLevel(
            5, {Box(eColorType::Red, 2)},
            {MakeLayer(1, eColorType::Blue,
                       {MakeBar("Bar", {0, 2}, {MakeScrew("s", eColorType::Red, {0, 0})}, 0, c.sprite),
                        MakeBar("Other", {0, -3}, {MakeScrew("t", eColorType::Red, {0, 0})})})});
        GameHarness g(GameHarness::WriteLevel(level, "fall"));
        g.Step(10);
        Heard heard(g);
        g.TapScrew(g.ScrewById("s"));
        EXPECT_EQ(heard.FrameOf(c.sound), g.Frame()) << c.sprite;
    }
}

TEST(SoundEvents, MutedEffectsPlayNothingAndTheGameGoesOn) {
    GameHarness g(GameHarness::Fixture("one_box"));
    g.Step(10);
    Heard heard(g);
    g.World().GetAudio().SetMuted(engine::AudioGroup::Effects, true);
    EXPECT_EQ(g.RunBot("greedy", 30), nGame::PlayResult::Win);
    EXPECT_TRUE(heard.all.empty());
}

}  // namespace
}  // namespace pinfall::test
