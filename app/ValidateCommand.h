#pragma once
// `pinfall validate [--levels A-B | FILES...] [--jobs N] [--bot greedy] [--json]`: plays every level
// headless with a bot, several at a time, and tells which ones the bot cannot win.
#include <filesystem>

#include "app/Options.h"

namespace CLI {
class App;
}

namespace pinfall {

// Adds the "validate" sub-command; using it sets options.command to Command::Validate.
void AddValidateCommand(CLI::App& app, Options& options);

// Exit status: 0 every level won, 1 some level lost, timed out or could not be read, 2 bad arguments.
int RunValidate(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
