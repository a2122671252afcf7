// How the board is framed is how it is shown, nothing more. Screens of different shapes frame a level
// at different scales and offsets; whatever the frame, a bot's tap lands on the very point it aimed at
// (not on that point sent through the camera and back, which rounds differently per frame), and a
// falling bar leaves play at a line of the level's own that lies under every frame. So a level played
// by a bot gives the same taps, log and result on every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/tools/PlayBot.h"
#include "game/tools/Players.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(PINFALL_ASSETS_DIR) / "levels";

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1080, 1920}, {390, 844}, {360, 640}, {768, 1024}};

HarnessOptions On(const std::filesystem::path& level, Screen s) {
    HarnessOptions o = HarnessOptions::Board(level, 91);
    o.screenWidth = s.width;
    o.screenHeight = s.height;
    return o;
}

TEST(FramingIndependence, ATapLandsOnTheAimedPointAndBarsLeaveAtOneLine) {
    float line = 0;
    for (const Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        GameHarness game(On(kLevels / "level 30.json", s));
        ASSERT_TRUE(game.Started());
        auto* level = nGame::nGameComponent::nLevel::Level::gInstance(game.World());
        ASSERT_NE(level, nullptr);
        if (line == 0) line = level->leaveBoardY;
        EXPECT_EQ(level->leaveBoardY, line) << "the line is the level's, not the screen's";
        const engine::Camera* camera = engine::Camera::GetMain(game.World());
        ASSERT_NE(camera, nullptr);
        EXPECT_LT(line, camera->GetNode()->GetPosition().y - camera->GetVisibleHalfHeight())
            << "a bar switched off at the line is out of sight";

        // Off a screw's centre, where the camera's round trip would move the point by a rounding.
        GameHarness::Screw* screw = game.FindScrew([](GameHarness::Screw&) { return true; });
        ASSERT_NE(screw, nullptr);
        const engine::Vec3 at = screw->GetNode()->GetPosition();
        const engine::Vec2 aimed{at.x + 0.1234567f, at.y - 0.0987654f};
        ASSERT_TRUE(nGame::nTools::TapWorldPoint(game.World(), aimed));
        game.Step(2);
        auto* logic = nGame::nController::GameLogic::gInstance(game.World());
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->lastMousePosition.x, aimed.x);
        EXPECT_EQ(logic->lastMousePosition.y, aimed.y);
    }
}

struct Played {
    std::vector<std::string> taps;
    std::vector<std::string> log;
    nGame::PlayResult result = nGame::PlayResult::None;
};

Played Play(const std::filesystem::path& level, const char* kind, Screen s) {
    GameHarness game(On(level, s));
    nGame::nTools::BotPacer pacer(nGame::nTools::CreatePlayer(*nGame::nTools::FindPlayer(kind), 0xA5F9));
    Played p;
    for (long f = 0; f < 60 * 90 && nGame::GetPlayResult(*game.world) == nGame::PlayResult::None; ++f) {
        if (auto tap = pacer.BeforeFrame(game.World()))
            p.taps.push_back(std::to_string(game.Frame() + 1) + " " + std::to_string(tap->x) + " " +
                             std::to_string(tap->y));
        game.Step();
    }
    p.log = game.Transcript();
    p.result = nGame::GetPlayResult(*game.world);
    return p;
}

TEST(FramingIndependence, APlayGoesTheSameOnEveryScreenShape) {
    const Played first = Play(kLevels / "level 9.json", "matcher", kScreens[0]);
    ASSERT_NE(first.result, nGame::PlayResult::None);
    for (const Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const Played other = Play(kLevels / "level 9.json", "matcher", s);
        EXPECT_EQ(other.result, first.result);
        EXPECT_EQ(other.taps, first.taps);
        EXPECT_EQ(other.log, first.log);
    }
}

}  // namespace
}  // namespace pinfall::test
