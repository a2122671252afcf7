// The window's remembered size: the default fits the screen at 9:16, a saved size comes back, and a
// broken file never keeps the game from opening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/WindowPlacement.h"

namespace fs = std::filesystem;
using pinfall::WindowPlacement;

namespace {

// Checks how the window's size is chosen, saved and read back, calling the placement functions
// directly on temporary folders. FreshDir only clears a path and does not create it, so the first
// load meets a missing folder and the save has to make it. A load can end in three ways: a
// placement, nothing saved yet, or a broken file with an error text.
fs::path FreshDir(const std::string& name) {
    const fs::path d =
        fs::temp_directory_path() / ("pinfall-window-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    return d;
}

TEST(WindowPlacementTest, TheDefaultIsPortraitAndFitsTheScreen) {
    struct Case {
        int usable;
        int width, height;
    };
    // A 768-pixel screen with a 40-pixel panel, the same without one, a tall screen, a tiny one.
    const Case cases[] = {{728, 378, 672}, {768, 405, 720}, {2160, 540, 960}, {300, 180, 320}};
    for (const Case& c : cases) {
        const WindowPlacement p = pinfall::DefaultPlacement(c.usable);
        EXPECT_EQ(p.width, c.width) << c.usable;
        EXPECT_EQ(p.height, c.height) << c.usable;
        // Exact in whole numbers, without rounding: 378 * 16 and 672 * 9 are both 6048. A height
        // that is not a multiple of 16 could not pass.
        EXPECT_EQ(p.width * 16, p.height * 9);
        EXPECT_FALSE(p.fullscreen);
    }
}

TEST(WindowPlacementTest, ASavedPlacementComesBack) {
    const fs::path dir = FreshDir("round");
    std::string error;
    WindowPlacement p;
    // False with an empty error means that nothing was saved; false with a text means a broken
    // file. Callers can tell the two apart only by the text.
    EXPECT_FALSE(pinfall::LoadPlacement(dir, p, error));
    EXPECT_TRUE(error.empty());  // never saved: nothing to report
    ASSERT_TRUE(pinfall::SavePlacement(dir, {450, 800, true}, error)) << error;
    ASSERT_TRUE(pinfall::LoadPlacement(dir, p, error)) << error;
    EXPECT_EQ(p.width, 450);
    EXPECT_EQ(p.height, 800);
    EXPECT_TRUE(p.fullscreen);
    fs::remove_all(dir);
}

TEST(WindowPlacementTest, ABrokenFileIsReportedAndLeavesTheDefault) {
    // Covers cut-off text, a wrong top-level type, fields of the wrong type, sizes out of range,
    // numbers too large for an int, and deep nesting.
    const char* bodies[] = {"{",
                            "[]",
                            R"({"width": "wide", "height": 800})",
                            R"({"width": 20, "height": 800})",
                            R"({"width": 400, "height": 99999})",
                            R"({"width": 1e30, "height": 800})",
                            R"({"width": 18446744073709551615, "height": 800})",
                            R"({"width": 400, "height": 800, "fullscreen": 1})",
                            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["};
    for (const char* body : bodies) {
        const fs::path dir = FreshDir("broken");
        fs::create_directories(dir);
        std::ofstream(dir / "window.json") << body;
        // These values appear in none of the bodies, so a load that stored a valid width of 400
        // before refusing the height of 99999 would be noticed.
        WindowPlacement p{378, 672, false};
        std::string error;
        EXPECT_FALSE(pinfall::LoadPlacement(dir, p, error)) << body;
        EXPECT_NE(error.find("window.json"), std::string::npos) << body;
        EXPECT_EQ(p.width, 378);
        EXPECT_EQ(p.height, 672);
        fs::remove_all(dir);
    }
}

}  // namespace
