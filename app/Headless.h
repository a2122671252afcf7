#pragma once
// The headless commands: play a level by bot or script and report, or render a screenshot.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace pinfall {

struct ScriptTap {
    double seconds = 0;
    float x = 0, y = 0;
};
// One tap per line: "<game seconds> <world x> <world y>"; blank lines and lines starting with '#' are
// skipped. False with "FILE:LINE: reason" in error.
bool ParseTapScript(const std::string& path, std::vector<ScriptTap>& out, std::string& error);

int RunHeadlessPlay(const Options& options, const std::filesystem::path& assetsDir);
int RunScreenshot(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
