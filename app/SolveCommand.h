#pragma once
// `pinfall solve LEVEL-OR-FILE [--depth D] [--budget S] [--script-out FILE] [--seed S]`: finds a line of
// taps that wins the level, plays it again from the seed to prove it, and tells what the level demands:
// the lookahead at which a planner first wins it, how many opening taps lose, the fullest holding row.
// The output is itself a tap script (the report in '#' lines): `play --headless --script` replays it.
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "solve" sub-command; using it sets options.command to Command::Solve.
void AddSolveCommand(CLI::App& app, Options& options);

// Exit status: 0 a line found and proved, 1 none found within the budget (or it did not replay to a
// win) or --script-out cannot be written, 2 bad arguments or content.
int RunSolve(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
