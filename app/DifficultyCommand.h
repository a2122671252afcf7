#pragma once
// `pinfall difficulty [--levels A-B | FILES...]`: measures how hard levels are (simulated players of a
// few skills, many plays each) and writes docs/difficulty.csv and the plot docs/difficulty.png; with
// --table FILE it also rewrites the launch-set table in that markdown file.
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "difficulty" sub-command; using it sets options.command to Command::Difficulty.
void AddDifficultyCommand(CLI::App& app, Options& options);

// Exit status: 0 measured and written, 1 a level the greedy bot cannot win or a file not written, 2 bad
// arguments.
int RunDifficulty(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
