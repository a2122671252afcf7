#pragma once
// Builds a world that runs the game, the same way for the window, headless play and screenshots.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace pinfall {

struct BootResult {
    std::unique_ptr<engine::World> world;
    std::string error;  // set when the command's content is bad (exit 2)
};

// headless: no window; the store is the explicit data folder's, or a fresh one in memory.
BootResult BootGame(const Options& options, const std::filesystem::path& assetsDir, engine::Logger& log,
                    bool headless, int screenWidth, int screenHeight);

}  // namespace pinfall
