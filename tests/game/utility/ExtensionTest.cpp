/*
 * Runs the fill tween on an image in a fresh world for each case and checks where it ends: 1.7 is
 * held to 1 and -0.2 to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/utility/Extension.h"

using namespace engine;

TEST(Extension, FillTweenClampsItsEndAndReachesIt) {
    struct Case {
        float end, expected;
    };
    for (const Case& c : {Case{1.7f, 1}, Case{-0.2f, 0}, Case{0.6f, 0.6f}}) {
        World world{WorldConfig{}};
        auto* img = world.CreateNode("fill")->AddComponent<Image>();
        img->fillAmount = 0.3f;
        nGame::nUtility::Extension::TweenFillAmount(img, c.end, 0.5f);
        // At 60 frames a second this outlasts the half-second tween.
        world.StepFrames(40);
        EXPECT_FLOAT_EQ(img->fillAmount, c.expected) << c.end;
    }
}
