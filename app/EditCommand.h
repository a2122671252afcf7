#pragma once
// `pinfall edit LEVEL-FILE COMMAND [ARGS] [--seed S] [--dry-run]`: runs one command of the designer's
// level tool on a level file and saves the result (or prints its diff).
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "edit" sub-command to the command line; using it sets options.command to Command::Edit.
void AddEditCommand(CLI::App& app, Options& options);

// Exit status: 0 done (saved, unchanged or diff printed), 2 for bad arguments, an unreadable level or
// a command the level cannot take (the file is then untouched).
int RunEdit(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
