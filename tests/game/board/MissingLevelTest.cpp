/*
 * Boots the game headless and reads the card the HUD shows in place of a board, and checks how the
 * end of the shipped level set is found. The first test moves from shipped levels to one made on
 * the fly, then to a generator with no art, then to a level file that cannot be parsed. The second
 * builds small level folders in the temp directory and asks for the last shipped number of each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/controller/LevelManager.h"
#include "game/controller/PersistentData.h"
#include "game/tools/GeneratedLevels.h"
#include "game/ui/UIIngame.h"
#include "tests/support/GameHarness.h"

namespace {

// The card shown instead of a board, or "" when the board is there.
std::string BoardCard(const std::optional<std::filesystem::path>& levelFile, int playingLevel) {
    pinfall::test::HarnessOptions o;
    o.levelFile = levelFile;
    o.levelSource = nGame::nTools::GeneratedLevels::PastTheSet(PINFALL_ASSETS_DIR);
    // The argument counts from 0 and the harness level from 1: passing 0 plays level 1, and
    // passing the last shipped number plays the first one without a file.
    o.level = playingLevel + 1;
    o.bootFrames = 5;
    pinfall::test::GameHarness game(std::move(o));
    auto* hud = nGame::nUI::UIIngame::Instance(game.World());
    if (!hud || !hud->boardMessage || !hud->boardMessage->IsActiveSelf()) return "";
    return hud->boardMessageText->text;
}

}  // namespace

TEST(MissingLevel, AfterTheLastLevelFileLevelsAreMadeOnTheFlyAndOnlyAFailedMakeShowsTheMoreLevelsCard) {
    EXPECT_EQ(BoardCard(std::nullopt, 0), "") << "level 1 exists";
    const int last = nGame::LastShippedLevel(PINFALL_ASSETS_DIR);
    EXPECT_EQ(BoardCard(std::nullopt, last), "") << "level " << last + 1 << " is made on the fly";

    // A generator that finds no bars to lay out makes nothing: the card says more levels are coming.
    pinfall::test::HarnessOptions o;
    o.level = 1;
    o.bootFrames = 5;
    auto generated = nGame::nTools::GeneratedLevels::PastTheSet(PINFALL_ASSETS_DIR);
    // A handle is kept here because the options are moved into the harness, and the generator has
    // to be reconfigured once the game is running.
    o.levelSource = generated;
    pinfall::test::GameHarness game(std::move(o));
    const auto noArt = std::filesystem::temp_directory_path() / "pinfall-no-art";
    std::filesystem::create_directories(noArt);
    // Switched to the empty folder only after level 1 has booted, so the failed make is the one
    // SelectLevel asks for.
    generated->Configure(noArt, 2);
    nGame::nController::LevelManager::Instance(game.World())->SelectLevel(2);
    auto* hud = nGame::nUI::UIIngame::Instance(game.World());
    ASSERT_TRUE(hud->boardMessage->IsActiveSelf());
    EXPECT_NE(hud->boardMessageText->text.find("More levels coming soon"), std::string::npos);

    const auto broken = std::filesystem::temp_directory_path() / "pinfall-broken-level.json";
    // The JSON stops after a comma, so parsing fails although the file exists.
    std::ofstream(broken) << "{ \"format\": 1, ";
    EXPECT_NE(BoardCard(broken, 0).find("could not be loaded"), std::string::npos);
    std::filesystem::remove(broken);
}

// The shipped set ends before the first number without a file; a link counts as what it points at.
TEST(MissingLevel, TheShippedSetEndsAtTheFirstMissingNumber) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("pinfall-shipped-" + std::to_string(::getpid()));
    struct Case {
        std::vector<std::string> files;  // in assets/levels; "name->target" makes a link
        int last;
    };
    // Levels 1, 2 and 4 give 2, since the gap at 3 ends the set. "level 02.json" does not stand in
    // for level 2, and a link to a file that does not exist counts as missing.
    const Case cases[] = {
        {{}, 0},
        {{"level 1.json", "level 2.json", "level 4.json"}, 2},
        {{"level 2.json", "level 3.json"}, 0},
        {{"level 1.json", "level 2.json->level 1.json", "level 3.json->gone.json", "level 4.json"}, 2},
        {{"level 1.json", "level 02.json", "level 3.json"}, 1},
    };
    for (const Case& c : cases) {
        // Files left from the previous case would fill this one's gaps.
        fs::remove_all(assets);
        fs::create_directories(assets / "levels");
        for (const std::string& f : c.files) {
            const auto arrow = f.find("->");
            if (arrow == std::string::npos)
                std::ofstream(assets / "levels" / f) << "{}";
            else
                fs::create_symlink(f.substr(arrow + 2), assets / "levels" / f.substr(0, arrow));
        }
        EXPECT_EQ(nGame::LastShippedLevel(assets), c.last) << ::testing::PrintToString(c.files);
    }
    fs::remove_all(assets);
    EXPECT_EQ(nGame::LastShippedLevel(assets), 0) << "no folder at all";
}
