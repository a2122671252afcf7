#pragma once
// `pinfall difficulty [--levels A-B | FILES...]`: measures how hard levels are (the simulated players
// of PlayerKinds(), many plays each) and writes docs/difficulty.csv and the plot docs/difficulty.png;
// with --table FILE it also rewrites the launch-set table in that markdown file. With --shard K/N or
// --part it plays only those plays and writes their JSON lines; --merge FILES sums such lines into the
// same csv, plot and table as the whole run in one process.
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "difficulty" sub-command; using it sets options.command to Command::Difficulty.
void AddDifficultyCommand(CLI::App& app, Options& options);

// Exit status: 0 measured and written, 1 a level a deterministic player cannot win or a file not
// written, 2 bad arguments or lines that do not make one whole run.
int RunDifficulty(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
