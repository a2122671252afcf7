// The batch screenshot: every level of its range selected, shot after it settles, progress kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/controller/PersistentData.h"
#include "game/tools/Screenshot.h"
#include "game/ui/UIIngame.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

namespace fs = std::filesystem;
using nGame::nController::PersistentData;

TEST(Screenshot, ShootsEachLevelOfTheRangeAndGivesTheProgressBack) {
    GameHarness g(GameHarness::Fixture("two_layers"));
    ASSERT_TRUE(g.Started());
    const int playing = PersistentData::PlayingLevel(g.World()).Value();
    // The process id keeps parallel runs apart, and clearing the folder first means the exists
    // check can only be met by a file from this run.
    const fs::path dir = fs::temp_directory_path() / ("pinfall-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto* shots = g.World().CreateNode("Shots")->AddComponent<nGame::nTools::Screenshot>();
    // Both ends are zero-based and inclusive: indices 4 and 5 are reported as levels 5 and 6, and
    // the last file is named 6.png.
    shots->firstIndex = 4;
    shots->lastIndex = 5;
    shots->folder = dir;
    std::vector<int> levels;
    std::vector<std::string> shownAtShot;
    // The label is read inside the callback because the played level is put back by the end of the
    // run. The vectors are captured by reference, so they must outlive the run.
    shots->onShot = [&](int level, const fs::path& file, const std::string& error) {
        EXPECT_EQ(error, "");
        EXPECT_TRUE(fs::exists(file)) << file;
        levels.push_back(level);
        shownAtShot.push_back(nGame::nUI::UIIngame::Instance(g.World())->txtLevel->text);
    };
    g.World().GetInput().QueueKeyDown(engine::KeyCode::C);
    g.Step(1);
    EXPECT_TRUE(shots->IsRunning());
    // With the key's own frame this makes 28 frames, so a shot taken without the settling wait
    // would already show up here.
    g.Step(27);  // not yet half a second
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(g.StepUntil([&] { return !levels.empty(); }, 5));
    EXPECT_TRUE(g.StepUntil([&] { return !shots->IsRunning(); }, 120));
    EXPECT_EQ(levels, (std::vector<int>{5, 6}));
    EXPECT_EQ(shownAtShot, (std::vector<std::string>{"LEVEL 5", "LEVEL 6"}));
    EXPECT_EQ(PersistentData::PlayingLevel(g.World()).Value(), playing);
    EXPECT_EQ(g.CountLog("Screenshot saved: " + (dir / "6.png").string()), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pinfall::test
