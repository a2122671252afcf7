/*
 * Picks, reads and writes the window's size and fullscreen flag, kept as JSON in the data folder.
 * Loading fills a local placement and hands it over only once the size passes the limits; saving
 * writes a temporary file, then renames it over the real one.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace pinfall {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFile = "window.json";
constexpr int kTitleBar = 48;  // title bar and a margin, so the whole window shows
constexpr int kMinWidth = 180, kMinHeight = 320, kMaxSide = 8000;
}  // namespace

// Rounds down to whole steps: a usable height of 800 gives (800 - 48) / 16 = 47, so 423 x 752. The
// clamp to 20..60 steps bounds the result to 180 x 320 up to 540 x 960, even on a shorter screen.
WindowPlacement DefaultPlacement(int usableHeight) {
    // 9:16 in steps of 16 x 9 pixels keeps the ratio exact.
    const int steps = std::clamp((usableHeight - kTitleBar) / 16, kMinHeight / 16, 60);
    return {steps * 9, steps * 16, false};
}

bool LoadPlacement(const fs::path& dataDir, WindowPlacement& out, std::string& error) {
    const fs::path file = dataDir / kFile;
    std::ifstream in(file);
    if (!in) return false;
    try {
        const auto j = nlohmann::json::parse(in);
        WindowPlacement p;
        // A missing or non-numeric width or height throws into the catch below; a missing
        // fullscreen just means windowed.
        p.width = j.at("width").get<int>();
        p.height = j.at("height").get<int>();
        p.fullscreen = j.value("fullscreen", false);
        if (p.width < kMinWidth || p.height < kMinHeight || p.width > kMaxSide || p.height > kMaxSide) {
            error = file.string() + ": the size " + std::to_string(p.width) + " x " +
                    std::to_string(p.height) + " is not a window size";
            return false;
        }
        out = p;
        return true;
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
}

bool SavePlacement(const fs::path& dataDir, const WindowPlacement& p, std::string& error) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const fs::path file = dataDir / kFile;
    const fs::path temp = dataDir / (std::string(kFile) + ".tmp");
    {
        // Leaving this block closes the file, which flushes its text before the rename.
        std::ofstream outFile(temp, std::ios::trunc);
        outFile
            << nlohmann::json{{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}}.dump()
            << "\n";
        if (!outFile) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // Written aside and moved over, so a crash mid-write never leaves half a file.
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace pinfall
