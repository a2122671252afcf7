// Level start-up (what takes part, rope links, one blocker per screw) and repeatable headless play.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/component/bar/Bar.h"
#include "game/component/bar/BarHole.h"
#include "game/component/level/Level.h"
#include "game/component/rope/Rope.h"
#include "game/component/screw/Screw.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameTestWorld.h"

namespace pinfall::test {
namespace {

using nGame::nGameComponent::nBar::Bar;
using Screw = GameTestWorld::Screw;

TEST(StartUp, InactiveObjectsTakeNoPart) {
    LevelRecord level = PairedLevel(5, {Box(eColorType::Red, 2)},
                                    {{"a1", eColorType::Red}, {"a2", eColorType::Red}, {"b1", eColorType::Red},
                                     {"b2", eColorType::Red}});
    level.layers[0].bars[0].screws[1].active = false;  // a2
    level.layers[0].bars[1].active = false;            // b1, b2
    LayerRecord hidden = MakeLayer(2, eColorType::Green,
                                   {MakeBar("Hidden", {0, -4}, {MakeScrew("h1", eColorType::Red, {0, 0})})});
    hidden.active = false;
    level.layers.push_back(hidden);
    GameTestWorld g(GameTestWorld::WriteLevel(level, "inactive"));
    ASSERT_TRUE(g.Started());
    auto* lv = g.Level();
    EXPECT_EQ(lv->gameLayers.size(), 1u);
    EXPECT_EQ(lv->bars.size(), 1u);
    ASSERT_EQ(lv->screws.size(), 1u);
    EXPECT_EQ(lv->GetScrew()[0], g.ScrewById("a1"));
    for (Bar* bar : g.World().FindObjectsOfType<Bar>(true)) {
        const bool live = bar->GetNode()->IsActiveInHierarchy();
        EXPECT_EQ(bar->_holeHolder->GetChildCount(), live ? 1u : 0u) << bar->GetNode()->GetName();
    }
    for (Screw* s : g.World().FindObjectsOfType<Screw>(true))
        if (s != g.ScrewById("a1")) {
            EXPECT_FALSE(s->_barHole) << s->GetNode()->GetName();
        }
}

TEST(StartUp, RopeAuthoredOnOneScrewLinksBothWays) {
    GameTestWorld g(GameTestWorld::Fixture("rope_pair"));
    ASSERT_TRUE(g.Started());
    Screw* a = g.ScrewById("r1");
    Screw* b = g.ScrewById("r3");
    EXPECT_EQ(a->linkScrew.Get(), b);
    EXPECT_EQ(b->linkScrew.Get(), a);
    EXPECT_FALSE(g.ScrewById("r2")->linkScrew);
    if (g.World().GetResources().Exists("GameplayComponents/Rope")) {
        EXPECT_EQ(g.World().FindObjectsOfType<nGame::nGameComponent::nRope::Rope>(true).size(), 1u);
    }
}

TEST(StartUp, IceAndShutterOnOneScrewTakesTheIcePathOnly) {
    LevelRecord level = PairedLevel(5, {Box(eColorType::Red, 2)}, {{"both", eColorType::Red}, {"plain", eColorType::Red}});
    auto& rec = level.layers[0].bars[0].screws[0];
    rec.isIce = true;
    rec.isShutter = true;
    const size_t mark = 0;
    GameTestWorld g(GameTestWorld::WriteLevel(level, "ice_shutter"));
    ASSERT_TRUE(g.Started());
    Screw* s = g.ScrewById("both");
    EXPECT_TRUE(s->isIce);
    EXPECT_TRUE(s->isShutter);  // the flag stays, only its visual is skipped
    EXPECT_FALSE(s->isShutterOpening);
    EXPECT_FALSE(s->goShutter);
    for (const auto& line : g.LogSince(mark)) EXPECT_EQ(line.find("ShutterBody"), std::string::npos) << line;
    if (g.World().GetResources().Exists("GameplayComponents/IceBody")) {
        EXPECT_TRUE(s->goIce);
    }
    // Ice with a shutter is tappable exactly while the shutter is open: closed now, so the tap is refused.
    g.TapScrew(s);
    EXPECT_EQ(s->currentState, nGame::eScrewState::InBar);
}

struct RunCase {
    const char* fixture;
    const char* bot;
};

class Determinism : public ::testing::TestWithParam<RunCase> {};

TEST_P(Determinism, SameLevelSeedAndBotGiveTheSameLog) {
    std::vector<std::string> runs[2];
    nGame::PlayResult results[2];
    for (int i = 0; i < 2; ++i) {
        GameTestWorld g(GameTestWorld::Fixture(GetParam().fixture), 1234);
        ASSERT_TRUE(g.Started());
        results[i] = g.RunBot(GetParam().bot, 60);
        g.Step(30);
        runs[i] = g.Transcript();
    }
    EXPECT_NE(results[0], nGame::PlayResult::None);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(runs[0], runs[1]);
}

INSTANTIATE_TEST_SUITE_P(Board, Determinism,
                         ::testing::Values(RunCase{"blockers", "greedy"}, RunCase{"blockers", "random"},
                                           RunCase{"two_layers", "random"}),
                         [](const auto& info) { return std::string(info.param.fixture) + "_" + info.param.bot; });

}  // namespace
}  // namespace pinfall::test
