#pragma once
// The headless commands: play a level by bot or script and report, or render a screenshot.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/TapScript.h"

namespace pinfall {

int RunHeadlessPlay(const Options& options, const std::filesystem::path& assetsDir);
int RunScreenshot(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
