/*
 * Checks the click lock and the delayed callback of Tools in a World stepped at 60 frames a
 * second, with frame counts chosen to fall on either side of each delay.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "lib/zanth/tool/Tools.h"
#include "lib/zanth/ui/UIButton.h"

using lib::zanth::Tool::Tools;
using lib::zanth::UI::Button::UIButton;

namespace {

TEST(ToolsTest, CanClickLocksEachButtonForItsDelayOnly) {
    engine::World world{engine::WorldConfig{}};
    world.GetLog().EnableCapture(true);
    auto* a = world.CreateNode("BtnA")->AddComponent<UIButton>();
    auto* b = world.CreateNode("BtnB")->AddComponent<UIButton>();

    EXPECT_TRUE(Tools::CanClick(a, 0.2f));
    world.StepFrames(6);  // 0.1 s
    EXPECT_FALSE(Tools::CanClick(a, 0.2f));
    EXPECT_EQ(world.GetLog().CountCaptured("Click chậm thôi: BtnA"), 1);
    EXPECT_TRUE(Tools::CanClick(b, 0.2f)) << "another button is not affected";
    world.StepFrames(7);  // 0.217 s after the first tap
    EXPECT_TRUE(Tools::CanClick(a, 0.2f));
    // The click accepted just above started a new lock, so this one is refused with no time
    // passed.
    EXPECT_FALSE(Tools::CanClick(a, 0.2f));
}

TEST(ToolsTest, DelayCallBackRunsOnRealTimeWhateverTheTimeScale) {
    engine::World world{engine::WorldConfig{}};
    auto* owner = world.CreateNode("Owner")->AddComponent<UIButton>();
    world.GetTime().SetTimeScale(0);
    int runs = 0;
    Tools::DelayCallBack(
        owner, [&] { ++runs; }, 0.5f);
    // 29 frames are 0.483 s and 31 are 0.517 s, either side of the 0.5 s delay.
    world.StepFrames(29);
    EXPECT_EQ(runs, 0);
    world.StepFrames(2);
    EXPECT_EQ(runs, 1);
    world.StepFrames(60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
