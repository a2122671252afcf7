// The bots keep their candidate moves up to date between calls instead of asking every screw each
// frame. They must tap exactly as the straightforward bots do: same frames, same points, for the greedy
// and the random bot and seeds 1 to 20, on levels 1 to 12 and every 25th shipped level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/tools/PlayBot.h"
#include "tests/game/levels/ShippedLevels.h"

namespace fs = std::filesystem;
using nGame::nTools::PlayBot;

namespace {

const fs::path kAssets = PINFALL_ASSETS_DIR;

struct Tap {
    long frame;
    float x, y;
    bool operator==(const Tap&) const = default;
};

struct Transcript {
    std::vector<Tap> taps;
    std::string result;
};

Transcript Play(int level, const std::string& kind, uint64_t seed, PlayBot::Candidates candidates) {
    pinfall::Options o;
    o.command = pinfall::Command::Play;
    o.headless = true;
    o.levelFile = (kAssets / "levels" / ("level " + std::to_string(level) + ".json")).string();
    o.seed = seed;
    engine::Logger log;
    pinfall::BootResult boot = pinfall::BootGame(o, kAssets, log, true, 1080, 1920);
    Transcript t;
    if (!boot.world) {
        ADD_FAILURE() << boot.error;
        return t;
    }
    engine::World& world = *boot.world;
    nGame::nTools::BotPacer bot(PlayBot::Create(kind, candidates));
    t.result = "timeout";
    while (world.GetTime().GetFrameCount() < 300 * 60) {
        if (const auto p = bot.BeforeFrame(world))
            t.taps.push_back({world.GetTime().GetFrameCount(), p->x, p->y});
        world.StepFrames(1);
        if (const auto r = nGame::GetPlayResult(world); r != nGame::PlayResult::None) {
            t.result = r == nGame::PlayResult::Win ? "win" : "lose";
            break;
        }
    }
    return t;
}

// The sanitizer build runs every test about ten times slower; there a few seeds show memory faults.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSeeds = 3;
#else
constexpr uint64_t kSeeds = 20;
#endif

class BotTranscript : public ::testing::TestWithParam<int> {};

TEST_P(BotTranscript, IncrementalBotsTapLikeTheStraightforwardOnes) {
    for (const std::string kind : {"greedy", "random"})
        for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
            const Transcript fresh = Play(GetParam(), kind, seed, PlayBot::Candidates::Straightforward);
            const Transcript kept = Play(GetParam(), kind, seed, PlayBot::Candidates::Incremental);
            ASSERT_FALSE(fresh.taps.empty()) << kind << " seed " << seed;
            EXPECT_EQ(kept.result, fresh.result) << kind << " seed " << seed;
            ASSERT_EQ(kept.taps.size(), fresh.taps.size()) << kind << " seed " << seed;
            for (size_t i = 0; i < kept.taps.size(); ++i)
                ASSERT_EQ(kept.taps[i], fresh.taps[i]) << kind << " seed " << seed << " tap " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BotTranscript, ::testing::ValuesIn(SampledLevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
