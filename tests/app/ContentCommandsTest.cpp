// The content tools from the shell: pinfall generate (the same level and seed give the same bytes, a
// level that cannot be made writes nothing), pinfall difficulty (its table and plot) and the contact
// sheet of pinfall screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/CliRun.h"

namespace pinfall::test {
namespace {

namespace fs = std::filesystem;

// The command line goes through a shell, so a path with spaces, such as "level 13.json", needs
// quotes to stay one argument. The path itself must not contain a single quote.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Width and height of a PNG file; zero when it cannot be read.
std::pair<int, int> PngSize(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return {0, 0};
    // Copied out before the surface is freed.
    const std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TEST(GenerateCommand, TheSameLevelAndSeedWriteTheSameBytesAndTheBotWinsThem) {
    const fs::path a = TempFile("gen-a.json", ""), b = TempFile("gen-b.json", "");
    const RunResult first = Pinfall("generate --level 17 --seed 5 --out " + Quoted(a));
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("won in"), std::string::npos) << first.out;
    ASSERT_EQ(Pinfall("generate --level 17 --seed 5 --out " + Quoted(b)).code, 0);
    // Both files start out empty, so without this check two runs that wrote nothing would compare
    // as equal.
    EXPECT_FALSE(ReadFile(a).empty());
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    EXPECT_EQ(Pinfall("validate " + Quoted(a)).code, 0);

    // Writing a placeholder file creates the folder around it, which then serves as the output
    // folder.
    const fs::path dir = TempFile("gen-dir/.keep", "").parent_path();
    const RunResult range = Pinfall("generate --levels 13-14 --jobs 2 --out " + Quoted(dir));
    ASSERT_EQ(range.code, 0) << range.out;
    EXPECT_TRUE(fs::exists(dir / "level 13.json") && fs::exists(dir / "level 14.json")) << range.out;
}

TEST(GenerateCommand, ALevelThatCannotBeMadeWritesNothingAndBadArgumentsAreRefused) {
    // Art without a single bar: no board can be laid out.
    const fs::path assets =
        TempFile("no-bars/art/sprites.json", R"({"sprites": {}})").parent_path().parent_path();
    const fs::path out = TempFile("kept.json", "the old file");
    // The child process inherits this variable and takes its art from there; it is unset right
    // after so that later commands find the usual assets.
    setenv("PINFALL_ASSETS", assets.c_str(), 1);
    const RunResult r = Pinfall("generate --level 20 --out " + Quoted(out));
    unsetenv("PINFALL_ASSETS");
    // Exit 1 means a valid request that failed, unlike the 2 for refused arguments below.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("not made"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(out), "the old file");

    // In turn: no level given, a single level together with a range, a difficulty above 1, and a
    // range that runs backwards.
    for (const char* bad :
         {"generate --out x.json", "generate --level 3 --levels 3-4 --out x",
          "generate --level 3 --difficulty 2 --out x.json", "generate --levels 9-3 --out d"})
        EXPECT_EQ(Pinfall(bad).code, 2) << bad;
}

TEST(DifficultyCommand, WritesATableRowPerLevelAPlotAndTheLaunchSetTable) {
    const fs::path csv = TempFile("difficulty.csv", ""), png = TempFile("difficulty.png", "");
    // Only the part between the two marker comments may be replaced: "old" has to go, while the
    // text after the end marker stays.
    const fs::path md =
        TempFile("levels.md",
                 "# Levels\n\n<!-- launch-set table: made by pinfall difficulty --table -->\nold\n"
                 "<!-- end of the launch-set table -->\n\nafter\n");
    const RunResult r = Pinfall("difficulty --levels 1-2 --plays 2 --jobs 2 --csv " + Quoted(csv) +
                                " --png " + Quoted(png) + " --table " + Quoted(md));
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string table = ReadFile(csv);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and leaves the columns after win_steady open.
    EXPECT_EQ(
        table.rfind("level,screws,colours,layers,flower,ropes,ice,shutters,bombs,hard,greedy,win_steady,", 0),
        0u)
        << table;
    // Level 1 has 6 screws, 2 colours and 1 layer; the six zeros run from flower to hard, and the
    // greedy bot wins. The leading newline ties the match to the start of a row.
    EXPECT_NE(table.find("\n1,6,2,1,0,0,0,0,0,0,win,"), std::string::npos) << table;
    EXPECT_NE(table.find("\n2,"), std::string::npos) << table;
    // An unreadable picture gives 0 by 0 and fails both bounds.
    const auto [w, h] = PngSize(png);
    EXPECT_GE(w, 1600);
    EXPECT_GE(h, 600);
    const std::string doc = ReadFile(md);
    EXPECT_EQ(doc.find("old\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("| 1 | 6 | 2 | 1 | - |"), std::string::npos) << doc;
    EXPECT_NE(doc.find("\n\nafter\n"), std::string::npos) << doc;
}

TEST(ScreenshotsCommand, AContactSheetLaysTheBoardsOutInRows) {
    const fs::path dir = TempFile("sheet/.keep", "").parent_path();
    const fs::path sheet = dir / "sheet.png";
    const RunResult r =
        Pinfall("screenshots --levels 1-3 --columns 2 --out " + Quoted(dir) + " --sheet " + Quoted(sheet));
    ASSERT_EQ(r.code, 0) << r.out;
    const auto [w, h] = PngSize(sheet);
    EXPECT_GT(w, 0);
    // Three boards in two columns need a second, half-filled row. Half the sheet's width is about
    // one board, so this asks for a sheet taller than one board is wide.
    EXPECT_GT(h, w / 2) << "two rows of two";
}

}  // namespace
}  // namespace pinfall::test
