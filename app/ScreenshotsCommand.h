#pragma once
// `pinfall screenshots --levels A-B --out DIR`: one transparent PNG of the board per level, headless.
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "screenshots" sub-command; using it sets options.command to Command::Screenshots.
void AddScreenshotsCommand(CLI::App& app, Options& options);

// Exit status: 0 every picture written, 1 some could not be written, 2 bad arguments.
int RunScreenshots(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
