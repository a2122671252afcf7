#pragma once
// A headless game world on one fixture level with a manual wall clock and a store kept in a temporary
// file, so a test can close the game and start it again on the same saved progress.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/UtcClock.h"
#include "game/GameSetup.h"

namespace screens_test {

class GameWorldFixture : public ::testing::Test {
protected:
    GameWorldFixture()
        : clock(std::make_shared<engine::ManualUtcClock>()),
          storeFile(std::filesystem::temp_directory_path() /
                    ("pinfall-screens-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db")) {
        std::filesystem::remove(storeFile);
    }
    ~GameWorldFixture() override {
        world.reset();
        std::filesystem::remove(storeFile);
    }

    // Starts (or restarts) the game on `scene`; the previous world quits first, as a closed app would.
    void Boot(const std::string& fixture = "one_box", const char* scene = nGame::kDirectBootScene) {
        if (world) {
            world->SendApplicationQuit();
            world.reset();
        }
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        cfg.clock = clock;
        cfg.prefs = engine::Prefs::Open(storeFile);
        world = std::make_unique<engine::World>(std::move(cfg));
        world->GetLog().EnableCapture(true);
        nGame::GameOptions options;
        options.headless = true;
        options.levelFile = std::filesystem::path(PINFALL_FIXTURES_DIR) / "levels" / (fixture + ".json");
        nGame::RegisterGame(*world, options);
        world->GetScenes().LoadScene(scene);
        world->StepFrames(3);
    }
    void Step(int frames = 1) { world->StepFrames(frames); }
    void AdvanceClock(double seconds) { clock->Advance(std::chrono::duration<double>(seconds)); }

    std::shared_ptr<engine::ManualUtcClock> clock;
    std::filesystem::path storeFile;
    std::unique_ptr<engine::World> world;
};

}  // namespace screens_test
