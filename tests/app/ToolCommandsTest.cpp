// The designer's commands from the shell: pinfall edit and pinfall validate, and the level runner
// they share with future tools.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/LevelRunner.h"
#include "app/LineDiff.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelFile.h"
#include "tests/support/CliRun.h"

namespace pinfall::test {
namespace {

namespace fs = std::filesystem;

// Runs the edit, validate, solve and screenshots commands through a shell and checks their exit
// status, printed text and the files they leave. Tests that edit work on temporary files, because
// edit saves in place. Results are often fed back in: a saved level is loaded again, a dry run is
// compared with the real save, and a solver's script is replayed. The last test calls the level
// runner directly, without starting the game as a process.
const fs::path kAssets = PINFALL_ASSETS_DIR;

// A copy of a shipped level in this process's temporary folder.
fs::path CopyOfLevel(int n, const std::string& name) {
    return TempFile(name, ReadFile(kAssets / "levels" / ("level " + std::to_string(n) + ".json")));
}

// Level file names contain a space, so without quotes the shell would split the path into two
// arguments. A path that itself holds a single quote would end the quoting early.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

TEST(EditCommand, HelpListsEveryCommandOnOneLine) {
    const RunResult r = Pinfall("edit --help");
    ASSERT_EQ(r.code, 0) << r.out;
    // The line break and two spaces before the name, and the space after it, tie each match to a
    // whole entry at the start of a line, so a name mentioned inside another command's description
    // does not count.
    for (const char* c :
         {"AutoBoxData", "RandomBoxData", "AddScrewShape SHAPE COUNT", "BoxDataToScrewColor SORTDATA",
          "RandomColorScrewVer1", "AddRope COUNT", "AddIce COUNT", "SetIce", "AddShutter COUNT", "SetShutter",
          "AddBomb COUNT", "SetBomb", "UpdateNewBlocker", "UpdateScrewsRemaining", "UpdateScrewsBlockData"})
        EXPECT_NE(r.out.find(std::string("\n  ") + c + " "), std::string::npos) << c;
    EXPECT_NE(Pinfall("--help").out.find("edit"), std::string::npos);
}

TEST(EditCommand, BadArgumentsAndRefusedCommandsLeaveTheFileAsItWas) {
    const fs::path file = CopyOfLevel(3, "refused.json");
    const std::string before = ReadFile(file);
    // Equal content alone would not reveal a file rewritten with the same bytes; the time stamp
    // does.
    const auto mtime = fs::last_write_time(file);
    struct Case {
        std::string args;
        std::string mentions;
    };
    // The first five are refused for their form: an unknown name, a wrong number of arguments, a
    // bad number or an unknown shape. The last three are well formed but do not fit this level's
    // screws and boxes.
    const std::vector<Case> cases = {
        {"Frobnicate", "unknown command 'Frobnicate'"},
        {"AddIce", "AddIce takes COUNT, got 0 arguments"},
        {"AddIce -2", "COUNT must be a whole number"},
        {"AddScrewShape Hexagon 2", "unknown shape 'Hexagon'"},
        {"SetIce 3", "SetIce takes no arguments"},
        {"AddIce 999", "AddIce: 999 screws asked, only"},
        {"AddScrewShape Star 500", "AddScrewShape: the boxes have"},
        {"BoxDataToScrewColor 3,5", "Số lượng input không khớp với tổng số screw!"},
    };
    for (const Case& c : cases) {
        // The seed follows the command's own arguments and is not counted among them: AddIce alone
        // is still reported as having 0 arguments.
        const RunResult r = Pinfall("edit " + Quoted(file) + " " + c.args + " --seed 1");
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(fs::last_write_time(file), mtime);
    const RunResult missing = Pinfall("edit /no/such/level.json AutoBoxData");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("/no/such/level.json: no such file"), std::string::npos) << missing.out;
}

TEST(EditCommand, DryRunPrintsTheDiffTheSaveThenMakes) {
    const fs::path file = CopyOfLevel(6, "dry.json");
    const std::string before = ReadFile(file);
    const RunResult dry = Pinfall("edit " + Quoted(file) + " AddIce 3 --seed 4 --dry-run");
    ASSERT_EQ(dry.code, 0) << dry.out;
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_NE(dry.out.find("+              \"isIce\": true,"), std::string::npos) << dry.out;

    const RunResult saved = Pinfall("edit " + Quoted(file) + " AddIce 3 --seed 4");
    ASSERT_EQ(saved.code, 0) << saved.out;
    const std::string after = ReadFile(file);
    // The dry run must print the diff and nothing else, with the bare file name as its label, for
    // this to match exactly.
    EXPECT_EQ(dry.out, UnifiedDiff(before, after, "dry.json"));
    nGame::nGameComponent::nLevel::LevelRecord level;
    std::string error;
    EXPECT_TRUE(nGame::nGameComponent::nLevel::LoadLevelFile(file, level, error)) << error;

    // The same seed makes the same level; a report changes nothing.
    const fs::path again = CopyOfLevel(6, "again.json");
    ASSERT_EQ(Pinfall("edit " + Quoted(again) + " AddIce 3 --seed 4").code, 0);
    EXPECT_EQ(ReadFile(again), after);
    // This command only reports, so it runs without a seed and the file must still equal the
    // earlier save.
    const RunResult report = Pinfall("edit " + Quoted(again) + " UpdateScrewsBlockData");
    EXPECT_EQ(report.code, 0);
    EXPECT_EQ(report.out.rfind("0    ", 0), 0u) << report.out;
    EXPECT_EQ(ReadFile(again), after);
}

TEST(EditCommand, ALevelWithoutBoxesGetsThemAndBecomesPlayable) {
    nGame::nGameComponent::nLevel::LevelRecord level;
    std::string error;
    ASSERT_TRUE(
        nGame::nGameComponent::nLevel::LoadLevelFile(kAssets / "levels" / "level 2.json", level, error))
        << error;
    // Starts from a shipped level that loads, so the missing boxes are the one thing changed in
    // the draft.
    level.boxes.clear();
    std::string text = nGame::nGameComponent::nLevel::WriteLevelText(level);
    const fs::path file = TempFile("draft.json", text);
    EXPECT_FALSE(nGame::ValidateLevelFile(file, kAssets, error));  // the game does not take it yet

    // Both steps save to the same file, so the second works on what the first wrote; the order
    // matters.
    for (const char* step : {"RandomColorScrewVer1", "AutoBoxData"}) {
        const RunResult r = Pinfall("edit " + Quoted(file) + " " + step + " --seed 9");
        ASSERT_EQ(r.code, 0) << step << "\n" << r.out;
    }
    ASSERT_TRUE(nGame::ValidateLevelFile(file, kAssets, error)) << error;
    // Loading replaces the record that was emptied above, so the box check looks at what the
    // commands saved. An empty string from it means that boxes and screws match.
    ASSERT_TRUE(nGame::nGameComponent::nLevel::LoadLevelFile(file, level, error)) << error;
    EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(level), "");
}

TEST(ValidateCommand, TableJsonAndExitStatus) {
    const RunResult table = Pinfall("validate --levels 1-2 --jobs 2");
    ASSERT_EQ(table.code, 0) << table.out;
    EXPECT_NE(table.out.find("level  result    taps    game s   wall ms\n"), std::string::npos) << table.out;
    // The seconds are matched only up to the decimal point, so anything from 4.0 to 4.9 passes;
    // the wall time is not checked, as it differs between runs.
    EXPECT_NE(table.out.find("\n1      win          6      4."), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("2 of 2 won in"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("[2/2] level "), std::string::npos)
        << table.out;  // plain progress lines off a terminal

    const fs::path broken = TempFile("broken level.json", "{ \"format\": 1,");
    const fs::path good = fs::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json";
    // One run holds three outcomes: a level that is won, a file cut off in the middle of its JSON,
    // and a level that cannot finish within 2 seconds. A broken file must not stop the others, and
    // with three jobs the results must still come in argument order.
    const RunResult bad = Pinfall("validate --json --jobs 3 " + Quoted(good) + " " + Quoted(broken) + " " +
                                  Quoted(kAssets / "levels" / "level 12.json") + " --max-seconds 2");
    EXPECT_EQ(bad.code, 1) << bad.out;
    // The document is taken to start at the first brace that ends a line. If there is none, substr
    // throws and the test fails.
    const auto doc = nlohmann::json::parse(bad.out.substr(bad.out.find("{\n")));  // after the progress lines
    ASSERT_EQ(doc.at("levels").size(), 3u);
    EXPECT_EQ(doc["levels"][0].at("level"), "one_box.json");
    EXPECT_EQ(doc["levels"][0].at("result"), "win");
    EXPECT_EQ(doc["levels"][1].at("result"), "error");
    EXPECT_NE(doc["levels"][1].at("error").get<std::string>().find("broken level.json"), std::string::npos);
    EXPECT_EQ(doc["levels"][2].at("result"), "timeout");
    EXPECT_EQ(doc.at("won"), 1);

    // Status 2 means that the request itself was refused, unlike the 1 above for levels that ran
    // and were not all won.
    for (const char* args : {"validate --levels 9990-9991", "validate --levels 3-1", "validate --levels x",
                             "validate /no/file.json"})
        EXPECT_EQ(Pinfall(args).code, 2) << args;
}

TEST(SolveCommand, ItsOutputIsALineThatReplaysToAWin) {
    const fs::path line = TempFile("line.txt", "");
    const RunResult solved = Pinfall("solve 12 --script-out " + Quoted(line));
    ASSERT_EQ(solved.code, 0) << solved.out;
    EXPECT_EQ(solved.out.rfind("# level 12: won by planner-", 0), 0u) << solved.out;
    for (const char* part : {"\n# demands: ", "\n# opening taps: ", "\n# peak holding row: "})
        EXPECT_NE(solved.out.find(part), std::string::npos) << part << "\n" << solved.out;
    // The saved script and the printed text must be identical, comment lines included, so the
    // replay below also shows that play accepts lines starting with #.
    EXPECT_EQ(ReadFile(line), solved.out);
    const RunResult replay = Pinfall("play --headless --level 12 --script " + Quoted(line));
    ASSERT_EQ(replay.code, 0) << replay.out;
    EXPECT_NE(replay.out.find("\"result\":\"win\""), std::string::npos) << replay.out;

    for (const char* args : {"solve", "solve /no/file.json", "solve twelve", "solve 12 --depth 4",
                             "solve 12 --budget 0", "solve 0"})
        EXPECT_EQ(Pinfall(args).code, 2) << args;
    // A folder where the script should go is refused before any search.
    EXPECT_EQ(Pinfall("solve 12 --script-out " + Quoted(line.parent_path())).code, 1);
}

TEST(ScreenshotsCommand, OneTransparentPictureOfTheBoardPerLevel) {
    const fs::path out = fs::temp_directory_path() / ("pinfall-shots-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could hold old pictures that would pass
    // for new ones.
    fs::remove_all(out);
    const RunResult r = Pinfall("screenshots --levels 2-3 --out " + Quoted(out));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("[2/2] level 3: "), std::string::npos) << r.out;
    for (int n : {2, 3}) {
        SDL_Surface* raw = IMG_Load((out / (std::to_string(n) + ".png")).string().c_str());
        ASSERT_NE(raw, nullptr) << n;
        // In this format alpha is the fourth byte of each pixel, which both the corner check and
        // the count below rely on.
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        EXPECT_EQ(img->w, 1080);
        EXPECT_EQ(img->h, 1920);
        const auto* px = static_cast<const uint8_t*>(img->pixels);
        EXPECT_EQ(px[3], 0) << "the corner is see-through";
        size_t opaque = 0;
        // Walks all pixels as one run, without pitch, which works because a row of 32-bit pixels
        // is exactly width times 4 bytes. The limit of 10000 is about half a percent of the
        // 2,073,600 pixels.
        for (int i = 0; i < img->w * img->h; ++i) opaque += px[i * 4 + 3] == 255;
        EXPECT_GT(opaque, 10000u) << "the board is drawn";
        SDL_FreeSurface(img);
    }
    EXPECT_EQ(Pinfall("screenshots --levels 9990 --out " + Quoted(out)).code, 2);
    fs::remove_all(out);
}

TEST(LevelRunner, ThreadCountChangesNothingButTheWallTime) {
    std::vector<LevelRun> runs;
    // Deliberately out of order, so results sorted by level or by finishing time would not line up
    // with the labels checked below.
    for (int n : {3, 1, 2}) {
        LevelRun run{std::to_string(n), {}};
        run.play.level = n;
        run.play.bot = "greedy";
        runs.push_back(run);
    }
    // Stores the number handed to the callback and does not add up calls, so 3 at the end means
    // that the last report counted all three runs.
    size_t calls = 0;
    const auto one =
        PlayLevels(runs, 1, kAssets, [&calls](const LevelRunResult&, size_t finished) { calls = finished; });
    const auto three = PlayLevels(runs, 3, kAssets);
    EXPECT_EQ(calls, 3u);
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(three.size(), 3u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(one[i].label, runs[i].label);
        EXPECT_EQ(three[i].label, runs[i].label);
        EXPECT_EQ(one[i].outcome.result, "win");
        EXPECT_EQ(one[i].outcome.level, *runs[i].play.level);
        EXPECT_EQ(OutcomeJson(one[i].outcome), OutcomeJson(three[i].outcome)) << i;
    }
}

}  // namespace
}  // namespace pinfall::test
