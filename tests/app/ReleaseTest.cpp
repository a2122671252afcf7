// What a player or a packager sees from the outside: the version, a quiet terminal, and one clear line
// when the game cannot run here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PinfallProcess.h"
#include "app/BuildInfo.h"

using pinfall::test::RunPinfall;
using pinfall::test::TempDir;

// Checks the built game through its exit code and its two output streams, kept apart so that a
// stray line on either one can be told from the result. The expected version line comes from code
// linked into the test itself. Where a test cares about files, it passes a temporary data folder
// and looks inside after the run.
TEST(Version, NamesTheGameItsVersionAndCommitAndOpensTheLog) {
    const auto r = RunPinfall("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, pinfall::BuildInfo::Line() + "\n");
    EXPECT_EQ(r.out.rfind("Pinfall " PINFALL_PROJECT_VERSION " (commit ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("(commit )"), std::string::npos) << "a commit, or \"unknown\"";

    // The log kept in a named data folder begins with the same words.
    TempDir data;
    ASSERT_EQ(
        RunPinfall("play --headless --level 1 --bot greedy --data-dir '" + data.Path().string() + "'").code,
        0);
    std::ifstream log(data / "pinfall.log");
    std::string first;
    ASSERT_TRUE(std::getline(log, first));
    EXPECT_EQ(first, "0.000\t0\t" + pinfall::BuildInfo::Line());
}

TEST(Terminal, AHeadlessRunPrintsItsResultAndNothingElseUnlessVerbose) {
    const auto quiet = RunPinfall("play --headless --level 1 --bot greedy");
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    // parse throws if text follows the first JSON value, so this also proves that the result is
    // the whole of standard output.
    EXPECT_EQ(nlohmann::json::parse(quiet.out).at("result"), "win");

    const auto verbose = RunPinfall("play --headless --level 1 --bot greedy --verbose");
    ASSERT_EQ(verbose.code, 0);
    EXPECT_NE(verbose.err.find("error: MAX SDK Initialized"), std::string::npos) << verbose.err;
    EXPECT_EQ(verbose.LastOutLine(), quiet.LastOutLine());
}

// A headless run starts in a few milliseconds only while it loads none of the window's, images', fonts'
// or sound's libraries, nor the store's when it keeps nothing: a function of theirs called without its
// entry in engine/platform/*EntryPoints.cpp brings its library back at start. The log's are compiled in.
TEST(Terminal, AHeadlessPlayLoadsNoneOfTheWindowsLibraries) {
    const auto r = RunPinfall("play --headless --level 1 --bot greedy", "LD_DEBUG=files");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.LastOutLine()).at("result"), "win");
    EXPECT_NE(r.err.find("libbox2d"), std::string::npos) << "LD_DEBUG names the libraries it loads";
    for (const std::string lib : {"libSDL2", "libsqlite3", "libspdlog", "libfmt"})
        EXPECT_EQ(r.err.find(lib), std::string::npos)
            << r.err.substr(std::min(r.err.find(lib), r.err.size()), 200);
}

// The built sprite list carries each image's size so the game need not open the images to start: each
// size must be that image's own, or sprites would be laid out and hit at the wrong size.
TEST(Assets, TheBuiltSpriteListGivesEachImageItsOwnSize) {
    const std::filesystem::path art = std::filesystem::path(PINFALL_ASSETS_DIR) / "art";
    std::ifstream list(art / "sprites.json");
    const auto sprites = nlohmann::json::parse(list).at("sprites");
    ASSERT_GT(sprites.size(), 50u);
    for (const auto& [name, entry] : sprites.items()) {
        std::ifstream png(art / (name + ".png"), std::ios::binary);
        unsigned char h[24] = {};
        ASSERT_TRUE(png.read(reinterpret_cast<char*>(h), sizeof h)) << name;
        const auto big = [&](int at) {
            return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
                   h[at + 3];
        };
        ASSERT_TRUE(entry.contains("size")) << name;
        EXPECT_EQ(entry["size"], nlohmann::json::array({big(16), big(20)})) << name;
    }
}

// A broken installation (here a font library that is no library) is named in one line, and nothing is
// written.
TEST(Terminal, ALibraryThatCannotBeLoadedIsNamedAndNothingIsWritten) {
    TempDir dir;
    std::ofstream(dir / "libSDL2_ttf-2.0.so.0") << "";
    const auto shot = dir / "shot.png";
    const auto r = RunPinfall("screenshot --level 1 --out '" + shot.string() + "'",
                              "LD_LIBRARY_PATH='" + dir.Path().string() + "'");
    EXPECT_EQ(r.code, 3);
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("cannot load libSDL2_ttf-2.0.so.0"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(Terminal, WithoutADisplayTheWindowRefusesInOneLineAndExitsOne) {
    struct Case {
        const char* env;
        const char* names;
    };
    // `-u` makes env(1) remove a variable, so the game finds either no display named at all or an
    // SDL video driver that shows no window.
    const Case cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "$DISPLAY"},
        {"SDL_VIDEODRIVER=dummy", "dummy"},
        {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", "offscreen"},
    };
    for (const auto& c : cases) {
        TempDir data;
        // Without the play command the game goes for its window, which is what has to be refused
        // here.
        const auto r = RunPinfall("--data-dir '" + data.Path().string() + "'", c.env);
        EXPECT_EQ(r.code, 1) << c.env;
        ASSERT_EQ(r.ErrLines().size(), 1u) << c.env << "\n" << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("pinfall play --headless"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "nothing is written before the refusal";
    }
}

TEST(Terminal, AssetsThatCannotBeFoundExitOneNamingTheVariable) {
    const auto r = RunPinfall("play --headless --level 1", "PINFALL_ASSETS=/no/such/folder");
    // Missing assets end with 1, like a missing display, and not with the 2 used for a bad level
    // file.
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("/no/such/folder"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("$PINFALL_ASSETS"), std::string::npos) << r.err;
}
