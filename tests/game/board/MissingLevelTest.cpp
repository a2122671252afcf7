#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UIIngame.h"
#include "tests/support/GameHarness.h"

namespace {

// The card shown instead of a board, or "" when the board is there.
std::string BoardCard(const std::optional<std::filesystem::path>& levelFile, int playingLevel) {
    pinfall::test::HarnessOptions o;
    o.levelFile = levelFile;
    o.level = playingLevel + 1;
    o.bootFrames = 5;
    pinfall::test::GameHarness game(std::move(o));
    auto* hud = nGame::nUI::UIIngame::Instance(game.World());
    if (!hud || !hud->boardMessage || !hud->boardMessage->IsActiveSelf()) return "";
    return hud->boardMessageText->text;
}

}  // namespace

TEST(MissingLevel, AfterTheLastLevelFileACardSaysMoreAreComingAndABrokenFileSaysItCannotLoad) {
    EXPECT_EQ(BoardCard(std::nullopt, 0), "") << "level 1 exists";
    EXPECT_NE(BoardCard(std::nullopt, 99999).find("More levels coming soon"), std::string::npos);
    const auto broken = std::filesystem::temp_directory_path() / "pinfall-broken-level.json";
    std::ofstream(broken) << "{ \"format\": 1, ";
    EXPECT_NE(BoardCard(broken, 0).find("could not be loaded"), std::string::npos);
    std::filesystem::remove(broken);
}
