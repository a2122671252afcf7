// The difficulty measurement cut into pieces: a play's figures depend on its level, player and play
// number only (not on the levels beside it), shards and parts cover every play once, the lines of a cut
// run read back into the same figures, and lines that do not make one whole run are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "app/Difficulty.h"
#include "app/DifficultyLines.h"
#include "app/PlaySelection.h"
#include "app/PlayerKinds.h"
#include "game/GameSetup.h"
#include "tests/support/CliRun.h"

namespace pinfall::test {
namespace {

namespace fs = std::filesystem;
// Checks that difficulty measuring can be split up and joined again without changing a figure.
// Levels are hashed, AllPlays lists the plays they need, PlayUnits runs them into records and
// Summarise turns records into figures per level; records also travel as text lines that
// ReadFarmLines takes back. The early tests call these functions directly. The FarmLinesTest
// fixture builds a small run by hand and gives the reader spoiled copies of it, and the last test
// goes through the command line, from shards to merge.
const fs::path kAssets = PINFALL_ASSETS_DIR;

// EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void. A
// level that cannot be hashed is therefore reported while the test goes on with it.
MeasuredLevel Shipped(int n) {
    MeasuredLevel level;
    level.run.label = std::to_string(n);
    level.run.play.level = n;
    level.run.play.levelFile = nGame::LevelFilePath(kAssets, n).string();
    level.x = n;
    std::string error;
    EXPECT_TRUE(HashLevel(level.run, level.hash, error)) << error;
    return level;
}

std::vector<PlayRecord> Measure(const std::vector<MeasuredLevel>& levels, int plays) {
    return PlayUnits(levels, AllPlays(levels.size(), plays), 4, kAssets);
}

// Records are compared through their line form, so a mismatch shows as readable text and the order
// of the records counts too.
std::string Lines(const std::vector<PlayRecord>& plays) {
    std::string out;
    for (const PlayRecord& p : plays) out += PlayLineJson(p) + "\n";
    return out;
}

TEST(DifficultyFarm, ALevelMeasuredAloneGivesThePlaysItGivesInsideARun) {
    const auto run = Measure({Shipped(2), Shipped(3), Shipped(4)}, 3);
    const auto alone = Measure({Shipped(3)}, 3);
    std::vector<PlayRecord> inRun;
    std::copy_if(run.begin(), run.end(), std::back_inserter(inRun),
                 [](const PlayRecord& p) { return p.x == 3; });
    // One player kind is played once per level and each of the others three times, hence 1 +
    // (kinds - 1) * 3 records for level 3.
    ASSERT_EQ(inRun.size(), 1 + (pinfall::PlayerKinds().size() - 1) * 3u);
    EXPECT_EQ(Lines(inRun), Lines(alone));
    // Noise that took the same draws for every play would make the plays alike.
    std::set<uint64_t> seeds;
    for (const PlayRecord& p : alone) seeds.insert(p.seed);
    EXPECT_EQ(seeds.size(), alone.size());
    // Summaries come in the order of the level list passed in, so level 3 is at index 0 when alone
    // and at index 1 in {2, 3, 4}.
    EXPECT_EQ(Summarise({3}, alone)[0].Score(), Summarise({2, 3, 4}, run)[1].Score());
}

TEST(DifficultyFarm, SeedsComeFromTheLevelThePlayerAndThePlayAlone) {
    // A change here moves every measured figure: it must be meant.
    EXPECT_EQ(PlaySeed(LevelHash("level"), "steady", 1), PlaySeed(LevelHash("level"), "steady", 1));
    // Fixed values pin the hash function itself. The comparisons between seeds would still hold if
    // the function were swapped for another one, although every measured figure would move.
    EXPECT_EQ(LevelHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(LevelHash("a"), 0xaf63dc4c8601ec8cull);
    // Each comparison below changes one argument of this call and leaves the other two, so a seed
    // that ignored one of them is caught by its own line.
    const uint64_t base = PlaySeed(1, "steady", 1);
    EXPECT_NE(base, PlaySeed(2, "steady", 1));
    EXPECT_NE(base, PlaySeed(1, "casual", 1));
    EXPECT_NE(base, PlaySeed(1, "steady", 2));
}

TEST(DifficultyFarm, ShardsAndPartsCoverEveryPlayOnce) {
    const std::vector<int> xs = {5, 6, 7};
    const auto all = AllPlays(xs.size(), 4);
    ASSERT_EQ(all.size(), 3 * (1 + (pinfall::PlayerKinds().size() - 1) * 4u));
    // AllPlays gets only the number of levels, so a unit refers to its level by position. Select
    // is given xs as well to match positions with level numbers: level 6 is position 1.
    auto key = [](const PlayUnit& u) { return std::tuple(u.level, u.kind, u.play); };
    // With n = 1 the only shard must hold the whole list. Shard numbers run from 1 to n, both
    // included; the refused texts "0/2" and "3/2" further down lie just outside those bounds.
    for (int n : {1, 2, 5, 40, 100}) {
        std::set<std::tuple<size_t, size_t, int>> seen;
        for (int k = 1; k <= n; ++k) {
            PlaySelection s;
            std::string error;
            ASSERT_TRUE(ParseShard(std::to_string(k) + "/" + std::to_string(n), s, error)) << error;
            for (const PlayUnit& u : Select(all, xs, s))
                EXPECT_TRUE(seen.insert(key(u)).second) << k << "/" << n;
        }
        // Taken with the check for repeats above, an equal count means that no play was left out,
        // since Select picks from the same list.
        EXPECT_EQ(seen.size(), all.size()) << n << " shards";
    }
    struct Case {
        const char* part;
        size_t plays;
    };
    // Worked from three levels with four plays each: "6-7/steady,casual/2-3" is 2 levels * 2
    // players * 2 plays = 8. The greedy player has one play per level, so 3. Of plays 4-9 only
    // number 4 exists, again 3 over the levels. Level 9 is not in the list, which selects nothing
    // but is no error.
    for (const Case& c :
         {Case{"*/*/*", all.size()}, Case{"6/*/*", 1 + (pinfall::PlayerKinds().size() - 1) * 4u},
          Case{"6-7/steady,casual/2-3", 8}, Case{"*/greedy/*", 3}, Case{"*/hasty/4-9", 3},
          Case{"9/*/*", 0}}) {
        PlaySelection s;
        s.parts.emplace_back();
        std::string error;
        ASSERT_TRUE(ParsePart(c.part, s.parts.back(), error)) << error;
        EXPECT_EQ(Select(all, xs, s).size(), c.plays) << c.part;
    }
    for (const char* bad : {"", "0/2", "3/2", "1/0", "a/2", "1/2/3", "-1/2"}) {
        PlaySelection s;
        std::string error;
        EXPECT_FALSE(ParseShard(bad, s, error)) << bad;
    }
    // In order: a field missing, a range running backwards, a level that is no number, an unknown
    // player, an empty name after the comma, play number 0 and a range without an end. An unknown
    // player is an error, unlike the level outside the run accepted above.
    for (const char* bad :
         {"1-2/steady", "2-1/*/*", "x/*/*", "*/nobody/*", "*/steady,/*", "*/*/0", "*/*/1-"}) {
        PlayPart p;
        std::string error;
        EXPECT_FALSE(ParsePart(bad, p, error)) << bad;
        EXPECT_NE(error.find("--part"), std::string::npos) << error;
    }
}

TEST(DifficultyFarm, FiguresDoNotDependOnTheOrderOrCutOfThePlays) {
    std::vector<PlayRecord> plays;
    // A fixed seed, so that a failure comes back with the same records on the next run.
    std::mt19937 random(7);
    for (int x : {1, 2})
        for (const PlayerKind& k : PlayerKinds())
            for (int p = 1; p <= (k.deterministic ? 1 : 50); ++p) {
                PlayRecord r;
                r.x = x;
                r.player = k.name;
                r.play = p;
                r.result = random() % 3 ? "win" : "lose";
                r.meanHolding = std::uniform_real_distribution<double>(0, 5)(random);
                r.parked = static_cast<int>(random() % 20);
                plays.push_back(r);
            }
    const auto first = Summarise({1, 2}, plays);
    std::shuffle(plays.begin(), plays.end(), random);
    const auto second = Summarise({1, 2}, plays);
    for (size_t l = 0; l < 2; ++l) {
        // The comparison is exact on purpose. Adding doubles in another order can change the last
        // bits, so a plain running sum over the records as they come could fail here.
        EXPECT_EQ(first[l].fill, second[l].fill);
        EXPECT_EQ(first[l].parked, second[l].parked);
        EXPECT_EQ(first[l].wins, second[l].wins);
        EXPECT_EQ(first[l].plays[1], 50);
    }
}

TEST(DifficultyFarm, WinRatesCarryWilsonIntervals) {
    struct Case {
        int wins, plays;
        double lo, hi;
    };
    // The figures fit the usual z = 1.96. For 0 wins of 10 the upper end is z²/(10 + z²) =
    // 3.84/13.84 = 0.2775, and 10 of 10 mirrors it: 1 - 0.2775 = 0.7225. Without plays nothing is
    // known, so the interval is the whole range from 0 to 1.
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1.0},
                          Case{180, 200, 0.8506, 0.9343}, Case{0, 0, 0.0, 1.0}}) {
        const auto [lo, hi] = WilsonInterval(c.wins, c.plays);
        EXPECT_NEAR(lo, c.lo, 5e-5) << c.wins << "/" << c.plays;
        EXPECT_NEAR(hi, c.hi, 5e-5) << c.wins << "/" << c.plays;
    }
}

// SetUp makes a run that the reader accepts; a test copies its records, alters one thing and
// passes the text to Read, so the error found can be put down to that one change.
class FarmLinesTest : public ::testing::Test {
protected:
    // A run of one level with one play per measured player.
    void SetUp() override {
        level.x = 4;
        level.label = "4";
        level.hash = 0x1234;
        level.plays = 1;
        level.build = "Pinfall test";
        for (const PlayerKind& k : PlayerKinds()) {
            PlayRecord p;
            p.x = 4;
            p.player = k.name;
            // The reader works out the seed again and refuses a record with a different one, so
            // this cannot be an arbitrary number.
            p.seed = PlaySeed(level.hash, k.name, 1);
            p.result = "win";
            // A third has no finite decimal or binary form, so it shows whether writing and
            // reading a line loses digits.
            p.meanHolding = 1.0 / 3;
            plays.push_back(p);
        }
    }
    std::string Whole() const { return LevelLineJson(level) + "\n" + Lines(plays); }
    // Reads `files` (their texts); the error, or "" when they make one run.
    std::string Read(const std::vector<std::string>& texts) {
        std::vector<std::string> files;
        for (size_t i = 0; i < texts.size(); ++i)
            files.push_back(TempFile("lines-" + std::to_string(i) + ".jsonl", texts[i]).string());
        std::string error;
        return ReadFarmLines(files, read, error) ? "" : error;
    }
    LevelLine level;
    std::vector<PlayRecord> plays;
    FarmLines read;
};

TEST_F(FarmLinesTest, LinesCutOverFilesAndRepeatedReadBackToTheRun) {
    const std::string levelLine = LevelLineJson(level) + "\n";
    // plays[1] and the level line stand in both files. Identical repeats are accepted and counted
    // once, as the size check on read.plays shows.
    ASSERT_EQ(Read({levelLine + Lines({plays[0], plays[1]}),
                    levelLine + Lines(std::vector<PlayRecord>(plays.begin() + 1, plays.end()))}),
              "");
    ASSERT_EQ(read.levels.size(), 1u);
    EXPECT_EQ(LevelLineJson(read.levels[0]), LevelLineJson(level));
    ASSERT_EQ(read.plays.size(), plays.size());
    EXPECT_EQ(read.plays[0].meanHolding, 1.0 / 3) << "a real number goes through a line unchanged";
}

TEST_F(FarmLinesTest, LinesThatDoNotMakeOneWholeRunAreRefused) {
    LevelLine other = level;
    other.hash = 0x9999;
    LevelLine otherRun = level;
    // A level number not seen before avoids a clash with the line of level 4; the play count of 7
    // against 1 is what sets this line apart from the run.
    otherRun.x = 5;
    otherRun.plays = 7;
    PlayRecord changed = plays[1];
    changed.result = "lose";
    PlayRecord reseeded = plays[1];
    reseeded.seed ^= 1;
    PlayRecord stranger = plays[1];
    stranger.player = "nobody";
    PlayRecord extra = plays[1];
    extra.play = 2;
    // The altered record takes the place of the good one. Appended, it would also be a second,
    // different record of the same play, which is another error.
    std::vector<PlayRecord> withReseeded = plays;
    withReseeded[1] = reseeded;
    struct Case {
        std::vector<std::string> files;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{Whole() + "{not json\n"}, ".jsonl:" + std::to_string(plays.size() + 2) + ": not a JSON object"},
        {{Whole() + "[1, 2]\n"}, "not a JSON object"},
        {{Whole() + R"({"type":"play","x":4})"
                    "\n"},
         "lacks a field"},
        {{Whole() + R"({"type":"other"})"
                    "\n"},
         "neither a level line nor a play line"},
        {{Whole(), LevelLineJson(other) + "\n"}, "differs from its line in"},
        {{Whole() + LevelLineJson(otherRun) + "\n"}, "belongs to another run"},
        {{Whole(), Lines({changed})}, "twice with different outcomes"},
        {{Whole() + Lines({stranger})}, "no player \"nobody\""},
        {{Whole() + Lines({extra})}, "not part of the run"},
        {{LevelLineJson(level) + "\n" + Lines(withReseeded)}, "another seed"},
        {{LevelLineJson(level) + "\n" + Lines({plays[0], plays[2]})},
         std::to_string(plays.size() - 2) + " plays missing"},
        {{Lines(plays)}, "no level lines"},
    };
    for (const Case& c : cases) {
        const std::string error = Read(c.files);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.error << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ReadFarmLines({TempFile("a-folder/.keep", "").parent_path().string()}, read, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(DifficultyCommand, ShardsMergeIntoTheSameCsvPlotAndTableAsTheWholeRun) {
    const fs::path dir = TempFile("farm/.keep", "").parent_path();
    // Single quotes, as the arguments go through a shell.
    auto path = [&](const std::string& name) { return "'" + (dir / name).string() + "'"; };
    const std::string table =
        "<!-- launch-set table: made by pinfall difficulty --table -->\n<!-- end of the launch-set table "
        "-->\n";
    TempFile("farm/whole.md", table);
    TempFile("farm/merged.md", table);
    const std::string run = "difficulty --levels 2-3 --plays 3 ";
    // The whole run uses two jobs and the shards do not ask for that, so the comparison also
    // covers independence from the number of jobs.
    const RunResult whole =
        Pinfall(run + "--jobs 2 --csv " + path("whole.csv") + " --png " + path("whole.png") + " --table " +
                path("whole.md") + " --lines " + path("whole.jsonl"));
    ASSERT_EQ(whole.code, 0) << whole.out;
    for (int k = 1; k <= 3; ++k) {
        const RunResult shard = Pinfall(run + "--shard " + std::to_string(k) + "/3 --lines " +
                                        path("s" + std::to_string(k) + ".jsonl"));
        ASSERT_EQ(shard.code, 0) << shard.out;
    }
    // The shards are named out of order on purpose: the merged files must not depend on the order
    // of the arguments.
    const RunResult merged = Pinfall("difficulty --merge " + path("s3.jsonl") + " " + path("s1.jsonl") + " " +
                                     path("s2.jsonl") + " --csv " + path("merged.csv") + " --png " +
                                     path("merged.png") + " --table " + path("merged.md"));
    ASSERT_EQ(merged.code, 0) << merged.out;
    EXPECT_EQ(ReadFile(dir / "merged.csv"), ReadFile(dir / "whole.csv"));
    EXPECT_EQ(ReadFile(dir / "merged.png"), ReadFile(dir / "whole.png"));
    EXPECT_EQ(ReadFile(dir / "merged.md"), ReadFile(dir / "whole.md"));
    EXPECT_NE(ReadFile(dir / "whole.csv").find(",win_steady,win_steady_lo,win_steady_hi,"),
              std::string::npos);

    // Two shards of three: the merge says what is missing and writes nothing.
    const RunResult partial = Pinfall("difficulty --merge " + path("s1.jsonl") + " " + path("s2.jsonl") +
                                      " --csv " + path("partial.csv") + " --png " + path("partial.png"));
    EXPECT_EQ(partial.code, 2) << partial.out;
    EXPECT_NE(partial.out.find("plays missing"), std::string::npos) << partial.out;
    EXPECT_FALSE(fs::exists(dir / "partial.csv"));
    for (const char* bad : {"difficulty --merge a.jsonl --levels 1-2", "difficulty --shard 1/2 --csv x.csv",
                            "difficulty --shard 2/1", "difficulty --part 1/x/1"})
        EXPECT_EQ(Pinfall(bad).code, 2) << bad;
}

}  // namespace
}  // namespace pinfall::test
