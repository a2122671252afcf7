#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UIIngame.h"

namespace {

// The card shown instead of a board, or "" when the board is there.
std::string BoardCard(const std::optional<std::filesystem::path>& levelFile, int playingLevel) {
    engine::WorldConfig cfg;
    cfg.assetsDir = PINFALL_ASSETS_DIR;
    cfg.prefs = engine::Prefs::InMemory();
    cfg.prefs->SetString("PlayingLevel", std::to_string(playingLevel));
    engine::World world(std::move(cfg));
    nGame::GameOptions options;
    options.headless = true;
    options.levelFile = levelFile;
    nGame::RegisterGame(world, options);
    world.GetScenes().LoadScene(nGame::kDirectBootScene);
    world.StepFrames(5);
    auto* hud = nGame::nUI::UIIngame::Instance(world);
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
