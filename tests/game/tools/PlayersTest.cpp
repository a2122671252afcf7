// The simulated players on the real game: each plays to a result (a player never stops while a tap would
// move a screw), the judge wins, and the greedy bot goes on tapping beside the extra box it opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/GameBoot.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/component/bar/Bar.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/tools/MoveCandidates.h"
#include "game/tools/PlannerView.h"
#include "game/tools/PlayBot.h"
#include "game/tools/Players.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = PINFALL_ASSETS_DIR;
const fs::path kFixtures = PINFALL_FIXTURES_DIR;

struct Played {
    nGame::PlayResult result = nGame::PlayResult::None;
    int taps = 0;
};

Played Play(pinfall::Options o, std::unique_ptr<nGame::nTools::PlayBot> player, double seconds = 300) {
    o.command = pinfall::Command::Play;
    o.headless = true;
    engine::Logger log;
    pinfall::BootResult boot = pinfall::BootGame(o, kAssets, log, true, 1080, 1920);
    Played out;
    if (!boot.world) {
        ADD_FAILURE() << boot.error;
        return out;
    }
    nGame::nTools::BotPacer pacer(std::move(player));
    engine::World& world = *boot.world;
    while (world.GetTime().GetFrameCount() < static_cast<long>(seconds * 60)) {
        out.taps += pacer.BeforeFrame(world).has_value();
        world.StepFrames(1);
        if ((out.result = nGame::GetPlayResult(world)) != nGame::PlayResult::None) break;
    }
    return out;
}

pinfall::Options LevelFile(const fs::path& file) {
    pinfall::Options o;
    o.levelFile = file.string();
    return o;
}

TEST(PlayersTest, EveryPlayerPlaysEveryFixtureToAResultAndTheJudgeWinsThem) {
    for (const char* fixture : {"one_box.json", "two_layers.json", "rope_pair.json", "blockers.json"})
        for (const auto& kind : nGame::nTools::PlayerKinds())
            for (uint64_t seed : {1u, 2u}) {
                const Played p =
                    Play(LevelFile(kFixtures / "levels" / fixture), nGame::nTools::CreatePlayer(kind, seed));
                EXPECT_NE(p.result, nGame::PlayResult::None)
                    << fixture << " " << kind.name << " seed " << seed;
                if (kind.lookahead == nGame::nTools::PlayerKind::kWholeLine) {
                    EXPECT_EQ(p.result, nGame::PlayResult::Win) << fixture;
                }
            }
}

TEST(PlayersTest, TheJudgeWinsTheHardLevelTwelve) {
    pinfall::Options o;
    o.level = 12;
    const auto* judge = nGame::nTools::FindPlayer("planner");
    ASSERT_NE(judge, nullptr);
    EXPECT_EQ(Play(o, nGame::nTools::CreatePlayer(*judge, 0)).result, nGame::PlayResult::Win);
}

// The planner's board read off the real one agrees with the game on which screws a tap moves now: on the
// fixtures and on levels 1 to 12 (blockers, ropes, shared spots), at the start and after a few greedy taps.
TEST(PlayersTest, TheReadBoardMovesTheScrewsTheGameMoves) {
    std::vector<pinfall::Options> levels;
    for (const char* fixture : {"two_layers.json", "rope_pair.json", "blockers.json"})
        levels.push_back(LevelFile(kFixtures / "levels" / fixture));
    for (int n = 1; n <= 12; ++n) {
        pinfall::Options o;
        o.level = n;
        levels.push_back(o);
    }
    for (pinfall::Options o : levels) {
        o.command = pinfall::Command::Play;
        o.headless = true;
        engine::Logger log;
        pinfall::BootResult boot = pinfall::BootGame(o, kAssets, log, true, 1080, 1920);
        ASSERT_TRUE(boot.world) << boot.error;
        engine::World& world = *boot.world;
        nGame::nTools::BotPacer greedy(nGame::nTools::PlayBot::Create("greedy"));
        int checked = 0, taps = 0;
        for (int frame = 0;
             frame < 60 * 30 && checked < 4 && nGame::GetPlayResult(world) == nGame::PlayResult::None;
             ++frame) {
            auto* logic = nGame::nController::GameLogic::gInstance(world);
            auto* level = nGame::nGameComponent::nLevel::Level::gInstance(world);
            auto view = nGame::nTools::PlannerView::Read(world);
            const bool still = logic && level && view && !logic->IsPause() && taps == checked;
            if (still && nGame::nTools::ReadOpenings(world, 0)) {
                std::set<int> game, board;
                for (const auto& c : nGame::nTools::MoveCandidates::ComputeAll(*logic, *level))
                    game.insert(view->index.at(c.screw));
                for (int s : view->board.Moves()) board.insert(s);
                const std::string where = (o.level ? "level " + std::to_string(*o.level) : *o.levelFile) +
                                          " check " + std::to_string(checked);
                for (int s : game) EXPECT_TRUE(board.count(s)) << where << ": screw " << s << " missed";
                // The board may count a screw free before the game does only under a bar that has lost its
                // last screw and is on its way out.
                for (int s : board) {
                    if (game.count(s)) continue;
                    auto* screw = view->screws[static_cast<size_t>(s)];
                    const auto over = screw->GetCoveringBars();
                    EXPECT_FALSE(over.empty()) << where << ": screw " << s;
                    for (auto* bar : over)
                        for (auto& pin : bar->_screws)
                            EXPECT_FALSE(pin && pin->currentState == nGame::eScrewState::InBar)
                                << where << ": screw " << s;
                }
                ++checked;
            }
            taps += greedy.BeforeFrame(world).has_value();
            world.StepFrames(1);
            for (int settle = 0; settle < 90 && taps > checked; ++settle) world.StepFrames(1);
        }
        EXPECT_GT(checked, 0);
    }
}

TEST(PlayersTest, NamesReachEveryPlayerAndBotAndNothingElse) {
    for (const std::string& name : nGame::nTools::PlayerNames())
        EXPECT_NE(nGame::nTools::CreateNamed(name, 1), nullptr) << name;
    EXPECT_EQ(nGame::nTools::CreateNamed("planner-4", 1), nullptr);
    EXPECT_EQ(nGame::nTools::CreateNamed("", 1), nullptr);
}

// A new player at level 15 with boosters: the greedy bot opens the extra box where a free screw fits
// the waiting box, and must go on filling both boxes until the level is over.
TEST(PlayersTest, TheGreedyBotGoesOnTappingBesideTheExtraBox) {
    for (const char* showcase : {"rope.json", "bomb.json"}) {
        pinfall::Options o = LevelFile(kAssets / "levels" / "showcase" / showcase);
        o.level = 15;
        o.consent = "accept";
        o.ads = {"fill=0"};
        const Played p = Play(o, nGame::nTools::PlayBot::Create("greedy", true), 120);
        EXPECT_EQ(p.result, nGame::PlayResult::Win) << showcase << " after " << p.taps << " taps";
    }
}

}  // namespace
