// The shipped levels: numbered without gaps, each one loads, and the greedy bot wins them (the sanitizer
// build plays the sample of ShippedLevels.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelData.h"
#include "game/component/level/LevelFile.h"
#include "tests/game/levels/ShippedLevels.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = PINFALL_ASSETS_DIR;

// Plays the level the way `pinfall play --headless --bot greedy` does, in this process: "win", "lose"
// or "timeout".
std::string PlayGreedy(const fs::path& file, double maxSeconds) {
    pinfall::Options o;
    o.command = pinfall::Command::Play;
    o.headless = true;
    o.levelFile = file.string();
    o.bot = "greedy";
    o.maxSeconds = maxSeconds;
    engine::Logger log;
    const pinfall::PlayOutcome outcome = pinfall::PlayHeadless(o, kAssets, log);
    if (!outcome.error.empty()) ADD_FAILURE() << outcome.error;
    return outcome.error.empty() ? outcome.result : "no game";
}

}  // namespace

TEST(ShippedLevels, AreNumberedFromOneWithoutGaps) {
    const std::vector<int> numbers = ShippedLevelNumbers();
    ASSERT_GE(numbers.size(), 12u);
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
}

static fs::path LevelFile(int n) {
    return kAssets / "levels" / ("level " + std::to_string(n) + ".json");
}

// Every file, in one process: loading is quick, and many levels are many processes under ctest.
TEST(ShippedLevels, EachLoadsMatchesItsBoxesAndUsesKnownSprites) {
    for (int n : ShippedLevelNumbers()) {
        nGame::nGameComponent::nLevel::LevelRecord level;
        std::string error;
        ASSERT_TRUE(nGame::nGameComponent::nLevel::LoadLevelFile(LevelFile(n), level, error))
            << n << ": " << error;
        EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(level), "") << n;
        EXPECT_TRUE(nGame::ValidateLevelFile(LevelFile(n), kAssets, error)) << n << ": " << error;
    }
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheGreedyBot) {
    EXPECT_EQ(PlayGreedy(LevelFile(GetParam()), 300), "win");
}

INSTANTIATE_TEST_SUITE_P(AllFiles, ShippedLevel, ::testing::ValuesIn(LevelsToPlayEach()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
