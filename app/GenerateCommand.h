#pragma once
// `pinfall generate --level N --seed S [--difficulty D] --out FILE`: one level made by the level generator,
// written only when the greedy bot wins it. `--levels A-B --out DIR` makes a run of levels along the level
// curve, several at a time, as "level N.json" each.
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "generate" sub-command; using it sets options.command to Command::Generate.
void AddGenerateCommand(CLI::App& app, Options& options);

// Exit status: 0 every level written, 1 some level could not be made, 2 bad arguments.
int RunGenerate(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
