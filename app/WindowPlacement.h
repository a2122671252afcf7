#pragma once
// The window's size and fullscreen state, remembered between runs in window.json in the data folder
// (a desktop matter, so it stays out of the game's stored values). A missing or broken file gives the
// default: the portrait 9:16 window that fits the screen it opens on.
#include <filesystem>
#include <string>

namespace pinfall {

struct WindowPlacement {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// The largest 9:16 window up to 540 x 960 that fits a screen area of this height (the usable height,
// without panels), leaving room for the title bar.
WindowPlacement DefaultPlacement(int usableHeight);

// The remembered placement; false (and `out` untouched) when there is none or it cannot be read, with
// the reason in `error` when a file was there.
bool LoadPlacement(const std::filesystem::path& dataDir, WindowPlacement& out, std::string& error);
bool SavePlacement(const std::filesystem::path& dataDir, const WindowPlacement& placement,
                   std::string& error);

}  // namespace pinfall
