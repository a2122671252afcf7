// The greedy bot and the blockers: it takes the bomb with the lowest count off the board first, and
// leaves shut screws alone until their shutter opens.
#include <gtest/gtest.h>

#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/tools/PlayBot.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using Screw = GameHarness::Screw;

// Blue first; the red bombs wait for the red box, so the bot must park them in time.
TEST(GreedyBot, TakesTheLowestBombFirstAndLetsNoneGoOff) {
    LevelRecord level = PairedLevel(5, {Box(eColorType::Blue, 4), Box(eColorType::Red, 2)},
                                    {{"b1", eColorType::Blue},
                                     {"b2", eColorType::Blue},
                                     {"slow", eColorType::Red},
                                     {"fast", eColorType::Red},
                                     {"b3", eColorType::Blue},
                                     {"b4", eColorType::Blue}});
    Rec(level, "slow").isBomb = Rec(level, "fast").isBomb = true;
    Rec(level, "slow").bombCounter = 4;
    Rec(level, "fast").bombCounter = 2;
    GameHarness g(GameHarness::WriteLevel(level, "bot_bombs"));
    ASSERT_TRUE(g.Started());
    nGame::nTools::BotPacer bot(nGame::nTools::PlayBot::Create("greedy"));
    Screw* first = nullptr;
    for (int f = 0; f < 60 * 30 && nGame::GetPlayResult(g.World()) == nGame::PlayResult::None; ++f) {
        bot.BeforeFrame(g.World());
        g.Step();
        for (const char* id : {"fast", "slow"})
            if (!first && g.ScrewById(id)->currentState != eScrewState::InBar) first = g.ScrewById(id);
    }
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::Win);
    EXPECT_TRUE(g.Level()->screwBombExploded.empty());
    EXPECT_EQ(first, g.ScrewById("fast"));
}

TEST(GreedyBot, NeverTapsAShutScrew) {
    LevelRecord level = RedLevel({"shut", "p1", "p2", "p3"});
    Rec(level, "shut").isShutter = true;
    GameHarness g(GameHarness::WriteLevel(level, "bot_shutter"));
    ASSERT_TRUE(g.Started());
    nGame::nTools::BotPacer bot(nGame::nTools::PlayBot::Create("greedy"));
    int taps = 0;
    for (int f = 0; f < 60 * 30 && nGame::GetPlayResult(g.World()) == nGame::PlayResult::None; ++f) {
        if (bot.BeforeFrame(g.World())) ++taps;
        g.Step();
    }
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::Win);
    EXPECT_EQ(taps, 4);  // every tap moved a screw: none was spent on the closed shutter
}

}  // namespace
}  // namespace pinfall::test
