// The showcase levels (one per blocker and per booster): each loads, is laid out as the writer writes,
// and is won by the greedy bot the way `pinfall play --headless --bot greedy [--boosters]` plays it.
// A booster's level is played with that booster unlocked and one in stock, and must use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelData.h"
#include "game/component/level/LevelFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = PINFALL_ASSETS_DIR;
const fs::path kSource =
    fs::path(PINFALL_FIXTURES_DIR).parent_path().parent_path() / "assets" / "levels" / "showcase";

struct Showcase {
    const char* file;
    const char* stock;  // the stored booster count the level is played with, or null to play without boosters
};

const Showcase kShowcases[] = {{"ice", nullptr},
                               {"shutter", nullptr},
                               {"bomb", nullptr},
                               {"rope", nullptr},
                               {"drill", "CountBoosterDrill"},
                               {"hammer", "CountBoosterHammer"},
                               {"extra-box", "CountBoosterExtraBox"}};

void PrintTo(const Showcase& s, std::ostream* os) {
    *os << s.file;
}

// One run as `pinfall play --headless --bot greedy [--boosters] --data-dir DIR` plays it, in a data
// folder that has the boosters unlocked, the level's booster in stock and no coins to buy more.
pinfall::PlayOutcome Play(const Showcase& s, const fs::path& file) {
    const fs::path dir = fs::temp_directory_path() /
                         ("pinfall-showcase-" + std::string(s.file) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (s.stock) {
        auto store = engine::Prefs::Open(dir / "prefs.db");
        store->SetString("PlayingLevel", "14");
        store->SetString("Coin", "0");
        store->SetString(s.stock, "1");
    }
    pinfall::Options o;
    o.command = pinfall::Command::Play;
    o.headless = true;
    o.levelFile = file.string();
    o.dataDir = dir.string();
    o.consent = "accept";
    o.bot = "greedy";
    o.boosters = s.stock != nullptr;
    o.maxSeconds = 120;
    engine::Logger log;
    pinfall::PlayOutcome out = pinfall::PlayHeadless(o, kAssets, log);
    fs::remove_all(dir);
    return out;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

class ShowcaseLevel : public ::testing::TestWithParam<Showcase> {};

TEST_P(ShowcaseLevel, LoadsInTheWritersLayoutAndIsWonByTheGreedyBot) {
    const fs::path file = kAssets / "levels" / "showcase" / (std::string(GetParam().file) + ".json");
    nGame::nGameComponent::nLevel::LevelRecord level;
    std::string error;
    ASSERT_TRUE(nGame::nGameComponent::nLevel::LoadLevelFile(file, level, error)) << error;
    EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(level), "");
    ASSERT_TRUE(nGame::ValidateLevelFile(file, kAssets, error)) << error;
    EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(level), ReadText(file));
    const pinfall::PlayOutcome o = Play(GetParam(), file);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.result, "win");
    if (GetParam().stock) {
        EXPECT_GE(o.boostersUsed, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShowcaseLevel, ::testing::ValuesIn(kShowcases),
                         [](const ::testing::TestParamInfo<Showcase>& info) {
                             std::string name = info.param.file;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Every file in the folder is one of the cases above, so a new showcase cannot go untested.
TEST(ShowcaseLevels, EveryFileIsPlayed) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kSource)) files.push_back(e.path().stem().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> cases;
    for (const auto& s : kShowcases) cases.push_back(s.file);
    std::sort(cases.begin(), cases.end());
    EXPECT_EQ(files, cases);
}
