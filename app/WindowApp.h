#pragma once
#include <filesystem>

#include "app/Options.h"

namespace pinfall {

// Opens the portrait window and runs the game's frame loop until the window is closed.
int RunWindow(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
