// The game at phone size, measured from its own layout report (`screenshot --layout-report`): screws
// drawn large enough to read, touch targets and text at the sizes phones need, the tutorial line's
// strip clear of the board, the consent dialog's buttons legible, and --simulate really filtering.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/GameSetup.h"
#include "tests/support/CliRun.h"

namespace fs = std::filesystem;

namespace pinfall::test {
namespace {

// Runs the game's screenshot command at phone and tablet sizes and checks the numbers it reports
// about its own drawing. Report starts one run and hands back the parsed layout JSON, and RectOf
// turns its boxes into plain numbers for comparison in pixels. Two tests use the picture as well:
// one measures label contrast from its pixels, the other compares two whole files. Runs pass
// --consent accept except in the consent test, which needs the dialog on screen.
const fs::path kAssets = PINFALL_ASSETS_DIR;

// The tag names both output files, so runs whose pictures are compared later need different tags.
// A non-zero exit is recorded but does not stop the test here. Text that is not JSON comes back as
// a discarded value, not an exception, so check is_discarded() before reading fields.
nlohmann::json Report(const std::string& args, const std::string& tag, fs::path* png = nullptr) {
    const fs::path out = TempFile(tag + ".png", "");
    const fs::path report = TempFile(tag + ".json", "");
    const RunResult r = Pinfall("screenshot " + args + " --out '" + out.string() + "' --layout-report '" +
                                report.string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    if (png) *png = out;
    return nlohmann::json::parse(ReadFile(report), nullptr, false);
}

struct Rect {
    double x, y, w, h;
};
// at() throws when a key is missing or the value is null, so a box that may be absent must be
// checked before it is passed in.
Rect RectOf(const nlohmann::json& j) {
    return {j.at("x"), j.at("y"), j.at("width"), j.at("height")};
}

TEST(PhoneLayout, ScrewsTargetsAndTextAreLargeEnoughAtPhoneSizes) {
    const int last = nGame::LastShippedLevel(kAssets);
    struct Case {
        int level;
        const char* size;
        double minScrew;  // pixels; 0: not checked at this size
    };
    const Case cases[] = {
        {1, "390x844", 28}, {2, "390x844", 0}, {41, "390x844", 22}, {last, "390x844", 22},
        {1, "360x640", 0},  {2, "360x640", 0}, {2, "768x1024", 0},  {last, "768x1024", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + c.size);
        const auto j = Report("--consent accept --level " + std::to_string(c.level) + " --size " + c.size,
                              "phone-" + std::to_string(c.level) + "-" + c.size);
        ASSERT_FALSE(j.is_discarded());
        EXPECT_GT(j["screws"]["count"].get<int>(), 0);
        // A limit of 0 skips only the screw diameter; the text, target and edge checks below still
        // run for that size.
        if (c.minScrew > 0) {
            EXPECT_GE(j["screws"]["min_diameter"].get<double>(), c.minScrew);
        }
        EXPECT_GE(j["smallest_text"]["size"].get<double>(), 12) << j["smallest_text"];
        const Rect t = RectOf(j["smallest_target"]);
        // The shorter side decides: a target 200 wide and 40 high fails although its area is
        // large.
        EXPECT_GE(std::min(t.w, t.h), 44) << j["smallest_target"];
        // The board sits inside the viewport.
        const Rect board = RectOf(j["board"]), view = RectOf(j["viewport"]);
        // Half a pixel of slack on each side absorbs fractional coordinates. This pair looks at
        // the width only; top and bottom are covered by the screws below.
        EXPECT_GE(board.x, view.x - 0.5);
        EXPECT_LE(board.x + board.w, view.x + view.w + 0.5);
        // No screw is cut by the screen's edge: its whole drawn circle is inside, with room to spare (an
        // eighth of a world unit; the frame keeps 0.15).
        const double room = j["pixels_per_unit"].get<double>() / 8;
        for (const auto& sc : j["screws"]["each"]) {
            const double r = sc["diameter"].get<double>() / 2, x = sc["x"], y = sc["y"];
            EXPECT_GE(x - r, view.x + room) << sc;
            EXPECT_LE(x + r, view.x + view.w - room) << sc;
            EXPECT_GE(y - r, view.y + room) << sc;
            EXPECT_LE(y + r, view.y + view.h - room) << sc;
        }
    }
}

// Screws on the board, counted from the level file.
int ScrewCount(int level) {
    // An unreadable level counts as 0 screws, and a missing layers, bars or screws list adds none.
    // A count of 0 can never exceed the median, so such a level is still drawn and checked by the
    // test below.
    const auto j = nlohmann::json::parse(
        ReadFile(kAssets / "levels" / ("level " + std::to_string(level) + ".json")), nullptr, false);
    int n = 0;
    if (!j.is_discarded())
        for (const auto& layer : j.value("layers", nlohmann::json::array()))
            for (const auto& bar : layer.value("bars", nlohmann::json::array()))
                n += static_cast<int>(bar.value("screws", nlohmann::json::array()).size());
    return n;
}

TEST(PhoneLayout, EveryLevelUpToTheMedianSizeDrawsItsScrewsAtLeast28PixelsOnAPhone) {
    const int last = nGame::LastShippedLevel(kAssets);
    std::vector<std::pair<int, int>> sizes;  // screws, level
    for (int level = 1; level <= last; ++level) sizes.emplace_back(ScrewCount(level), level);
    ASSERT_FALSE(sizes.empty());
    // A sorted copy finds the median while the original list stays in level order for the runs.
    std::vector<std::pair<int, int>> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    // With an even number of levels this takes the upper of the two middle values: counts 10, 12,
    // 15 and 20 give index 2, so 15.
    const int median = sorted[sorted.size() / 2].first;
    int checked = 0;
    for (const auto& [screws, level] : sizes) {
        if (screws > median) continue;
        const auto j = Report("--consent accept --level " + std::to_string(level) + " --size 390x844",
                              "median-" + std::to_string(level));
        ASSERT_FALSE(j.is_discarded());
        EXPECT_GE(j["screws"]["min_diameter"].get<double>(), 28)
            << "level " << level << ", " << screws << " screws";
        ++checked;
    }
    // Guards against a loop that skipped too much. Everything up to the median's index passes the
    // filter, so four levels give at least three checks where two are required; ties with the
    // median only add more.
    EXPECT_GE(checked, static_cast<int>(sizes.size()) / 2);
}

TEST(PhoneLayout, PopupButtonsAreTouchSizedOnTheNarrowestScreen) {
    for (const std::string popup : {"win", "lose", "out-of-lives", "settings", "new-feature", "pause"}) {
        const auto j =
            Report("--consent accept --level 20 --at 1.5 --size 360x640 --popup " + popup, "popup-" + popup);
        ASSERT_FALSE(j.is_discarded());
        int reachable = 0;
        for (const auto& t : j["targets"]) {
            // Targets reported as unreachable are left out of the size rule. The count then makes
            // sure that the popup offered at least one reachable target, as otherwise the loop
            // would pass without checking anything.
            if (!t["reachable"].get<bool>()) continue;
            ++reachable;
            EXPECT_GE(std::min(t["width"].get<double>(), t["height"].get<double>()), 44)
                << popup << ": " << t["name"];
        }
        EXPECT_GT(reachable, 0) << popup;
        EXPECT_GE(j["smallest_text"]["size"].get<double>(), 12) << popup << ": " << j["smallest_text"];
    }
}

TEST(PhoneLayout, TheTutorialStripNeverCoversTheBoard) {
    for (const int level : {11, 26, 41, 56, 71}) {
        for (const std::string size : {"390x844", "360x640", "768x1024"}) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + size);
            const auto j = Report("--consent accept --level " + std::to_string(level) + " --size " + size,
                                  "tutorial-" + std::to_string(level) + "-" + size);
            ASSERT_FALSE(j.is_discarded());
            // Has to come before RectOf, which would throw on the null that a level without a
            // tutorial line reports.
            ASSERT_TRUE(j["caption_strip"].is_object()) << "a tutorial level shows its line";
            const Rect strip = RectOf(j["caption_strip"]), board = RectOf(j["board"]);
            // y grows downwards, so the board's bottom edge is y + h and must not pass the strip's
            // top by more than half a pixel. The screws below get no such slack.
            EXPECT_LE(board.y + board.h, strip.y + 0.5) << "the board ends above the strip";
            // Every screw is drawn above the strip.
            for (const auto& s : j["screws"]["each"])
                EXPECT_LT(s["y"].get<double>() + s["diameter"].get<double>() / 2, strip.y);
        }
    }
    // The opposite case: level 12 has no tutorial line, so the strip must be null and not an empty
    // box.
    const auto plain = Report("--consent accept --level 12 --size 390x844", "tutorial-none");
    EXPECT_TRUE(plain["caption_strip"].is_null());
}

// WCAG contrast of two sRGB colours.
double Luminance(const SDL_Color& c) {
    // Undoes the sRGB curve, as the weights below apply to linear light. Black gives 0, white
    // gives 1, and a channel of 128 gives about 0.22, not 0.5.
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Inside a button: its face is the commonest colour, the label's fill the commonest of the colours well
// apart from it (the edges of the letters are blends of the two). Their contrast ratio.
double LabelContrast(SDL_Surface* img, const Rect& r) {
    std::map<uint32_t, int> counts;
    // Samples the middle 60% of each axis, which keeps the button's border and corners out of the
    // count. The box must be in image pixels, lie inside the image and leave at least one pixel in
    // that middle part, or there is no commonest colour to take.
    for (int y = static_cast<int>(r.y + r.h * 0.2); y < static_cast<int>(r.y + r.h * 0.8); ++y)
        for (int x = static_cast<int>(r.x + r.w * 0.2); x < static_cast<int>(r.x + r.w * 0.8); ++x) {
            // Needs a surface of four bytes per pixel in the order red, green, blue, alpha. Rows
            // are stepped by pitch, since it is given in bytes and may include padding.
            const auto* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
            ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
        }
    const auto colour = [](uint32_t c) {
        return SDL_Color{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                         255};
    };
    const auto byCount = [](auto& a, auto& b) { return a.second < b.second; };
    const double lf = Luminance(colour(std::max_element(counts.begin(), counts.end(), byCount)->first));
    std::map<uint32_t, int> apart;
    // Colours within 0.15 of the face's luminance are dropped, as shades of the face could
    // outnumber the label's fill. With a face at 0.30, only colours below 0.15 or above 0.45
    // remain.
    for (const auto& [c, n] : counts)
        if (std::fabs(Luminance(colour(c)) - lf) > 0.15) apart[c] = n;
    if (apart.empty()) return 1;  // no label drawn
    const double ll = Luminance(colour(std::max_element(apart.begin(), apart.end(), byCount)->first));
    // The lighter colour goes on top, so the ratio is at least 1 whichever of face and label is
    // lighter. White on black gives 1.05 / 0.05 = 21.
    return (std::max(lf, ll) + 0.05) / (std::min(lf, ll) + 0.05);
}

TEST(PhoneLayout, TheConsentDialogsButtonsReadAtFourAndAHalfToOne) {
    fs::path png;
    const auto j = Report("--size 540x960 --at 1.5", "consent", &png);
    ASSERT_FALSE(j.is_discarded());
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    ASSERT_NE(raw, nullptr);
    // LabelContrast reads raw RGBA bytes, whatever format the PNG was loaded in. The loaded
    // surface is freed before the check on the copy, so a failed conversion does not leak it.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    for (const std::string button : {"/Accept", "/Decline"}) {
        // Points into j, which must stay alive and unchanged while it is used. If several names
        // end alike, the last one wins.
        const nlohmann::json* found = nullptr;
        for (const auto& t : j["targets"])
            if (t["name"].get<std::string>().ends_with(button)) found = &t;
        ASSERT_NE(found, nullptr) << "the consent dialog shows for a new player: " << button;
        EXPECT_GE(LabelContrast(img, RectOf(*found)), 4.5)
            << button << ": the label against the button's face";
    }
    SDL_FreeSurface(img);
}

TEST(PhoneLayout, ASimulatedVisionShotDiffersFromThePlainOne) {
    const std::string args = "--consent accept --level 3 --size 180x320";
    fs::path plain, simulated;
    Report(args, "vision-plain", &plain);
    Report(args + " --simulate protanopia", "vision-protanopia", &simulated);
    // Compares the files byte for byte; equal files would mean that the option changed nothing in
    // the picture.
    EXPECT_NE(ReadFile(plain), ReadFile(simulated));
}

}  // namespace
}  // namespace pinfall::test
