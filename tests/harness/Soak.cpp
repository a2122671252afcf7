// The soak: every shipped level (the numbered ones and the showcase levels of the blockers and
// boosters) played by the bots under many seeds, one world after another in this
// one process (CI runs it from the sanitizer build, so any memory or undefined-behaviour fault stops
// it). Each play ends in a win, a loss or its game-time bound; a play that exceeds its wall-time bound
// counts as a hang and fails the soak.
//
//   pinfall_soak [--seeds N] [--max-plays P] [--rotation R] [--shard K/N] [--max-seconds T] [--levels DIR]
//
// Levels x seeds gives the plays. With --max-plays below that, an even share is taken: every k-th
// play from offset R mod k (k = ceil(plays / P)), so a growing set of levels keeps a bounded cost
// while successive rotations (CI passes its run number) cover every pair in turn. --shard K/N plays
// every N-th of those from the K-th, so N processes share the soak.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameBoot.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/tools/PlayBot.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int seeds = 20;
    long maxPlays = 0;  // 0: all
    long rotation = 0;
    long shard = 0, shards = 1;
    double maxSeconds = 300;
    double wallSeconds = 120;
    fs::path levels;
};

// A level to soak and the level number it plays as: the numbered levels as themselves, the showcase
// levels of the blockers and boosters as level 15, where every booster is unlocked.
struct SoakLevel {
    fs::path file;
    int number;
    bool showcase;
};

std::vector<SoakLevel> ShippedLevels(const fs::path& dir) {
    std::vector<SoakLevel> out;
    const std::regex name("level ([1-9][0-9]*)\\.json");
    for (const auto& e : fs::directory_iterator(dir)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back({e.path(), std::stoi(m[1]), false});
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / "showcase", ec))
        if (e.path().extension() == ".json") out.push_back({e.path(), 15, true});
    std::sort(out.begin(), out.end(), [](const SoakLevel& a, const SoakLevel& b) {
        return std::tie(a.showcase, a.number, a.file) < std::tie(b.showcase, b.number, b.file);
    });
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const fs::path assets = PINFALL_ASSETS_DIR;
    o.levels = assets / "levels";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--seeds")
            o.seeds = std::atoi(v.c_str());
        else if (k == "--max-plays")
            o.maxPlays = std::atol(v.c_str());
        else if (k == "--rotation")
            o.rotation = std::atol(v.c_str());
        else if (k == "--max-seconds")
            o.maxSeconds = std::atof(v.c_str());
        else if (k == "--levels")
            o.levels = v;
        else if (k == "--shard" && std::sscanf(v.c_str(), "%ld/%ld", &o.shard, &o.shards) == 2 &&
                 o.shards > 0 && o.shard >= 0 && o.shard < o.shards) {
        } else {
            std::fprintf(stderr,
                         "usage: pinfall_soak [--seeds N] [--max-plays P] [--rotation R] [--shard K/N] "
                         "[--max-seconds T] "
                         "[--levels DIR]\n");
            return 2;
        }
    }
    const std::vector<SoakLevel> levels = ShippedLevels(o.levels);
    const long total = static_cast<long>(levels.size()) * o.seeds;
    const long stride = o.maxPlays > 0 && total > o.maxPlays ? (total + o.maxPlays - 1) / o.maxPlays : 1;
    const long offset = o.rotation % stride;
    int plays = 0, wins = 0, losses = 0, timeouts = 0, hangs = 0, refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long index = offset, picked = 0; index < total; index += stride, ++picked) {
        if (picked % o.shards != o.shard) continue;
        const size_t level = static_cast<size_t>(index / o.seeds);
        const fs::path& file = levels[level].file;
        const int seed = static_cast<int>(index % o.seeds) + 1;
        pinfall::Options play;
        play.command = pinfall::Command::Play;
        play.headless = true;
        play.levelFile = file.string();
        play.level = levels[level].number;
        play.seed = static_cast<uint64_t>(seed);
        engine::Logger log;
        pinfall::BootResult boot = pinfall::BootGame(play, assets, log, true, 1080, 1920);
        if (!boot.world) {
            std::fprintf(stderr, "soak: %s refused: %s\n", file.filename().c_str(), boot.error.c_str());
            ++refused;
            continue;
        }
        engine::World& world = *boot.world;
        // Half the pairs play the greedy bot, half the random one, in pairs of seeds so that any even
        // share of them has both: the usual and the odd paths. Half the greedy plays use boosters, so
        // the buttons, the shop and the boosters are soaked too.
        const bool greedy = (picked / 2) % 2 == 0;
        const bool boosters = greedy && (picked / 4) % 2 == 0;
        nGame::nTools::BotPacer bot(nGame::nTools::PlayBot::Create(greedy ? "greedy" : "random", boosters));
        const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.wallSeconds);
        const long frames = static_cast<long>(o.maxSeconds * 60);
        nGame::PlayResult result = nGame::PlayResult::None;
        bool hung = false;
        while (world.GetTime().GetFrameCount() < frames && result == nGame::PlayResult::None) {
            bot.BeforeFrame(world);
            world.StepFrames(1);
            result = nGame::GetPlayResult(world);
            if (std::chrono::steady_clock::now() > wallEnd) {
                hung = true;
                break;
            }
        }
        ++plays;
        if (hung) {
            std::fprintf(stderr, "soak: %s seed %d: no end after %.0f s of real time\n",
                         file.filename().c_str(), seed, o.wallSeconds);
            ++hangs;
        } else if (result == nGame::PlayResult::Win) {
            ++wins;
        } else if (result == nGame::PlayResult::Lose) {
            ++losses;
        } else {
            ++timeouts;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak %ld/%ld: %zu levels x %d seeds = %ld plays, %d played (every %ld from %ld, shared): %d won, %d "
        "lost, "
        "%d timed out, %d hung, %d refused, %.0f s\n",
        o.shard, o.shards, levels.size(), o.seeds, total, plays, stride, offset, wins, losses, timeouts,
        hangs, refused, seconds);
    return hangs == 0 && refused == 0 ? 0 : 1;
}
