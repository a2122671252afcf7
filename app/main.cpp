/*
 * Turns the command line into one run of the program and returns that run's exit code. The parsed
 * options pass first through checks on the files they would write, then go to the one function
 * that carries out the command. The order matters: output paths are checked before any command
 * runs, and the assets folder is looked up only after the one command that does without it has
 * been answered.
 */
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#include "app/DifficultyCommand.h"
#include "app/EditCommand.h"
#include "app/Events.h"
#include "app/GenerateCommand.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "app/OutputTargets.h"
#include "app/Paths.h"
#include "app/ScreenshotsCommand.h"
#include "app/SolveCommand.h"
#include "app/ValidateCommand.h"
#include "app/WindowApp.h"
#include "engine/log/MessageText.h"

int main(int argc, char** argv) {
    pinfall::Options options;
    // The test is whether a code is present, not its value: a returned 0 also ends the program
    // here, as a success.
    if (auto code = pinfall::ParseCommandLine(argc, argv, options)) return *code;
    // Whatever the command, an output file never lands on the saved progress.
    const auto data = pinfall::ResolveDataDir(options.dataDir).path;
    // A target that was not given is nullopt and is skipped below; `out` is a plain string, so its
    // empty value is turned into nullopt first.
    const std::pair<const char*, std::optional<std::string>> outputs[] = {
        {"--log-file", options.logFile},
        {"--out", options.out.empty() ? std::nullopt : std::optional<std::string>(options.out)},
        {"--layout-report", options.layoutReport},
        {"--script-out", options.tools.solve.scriptOut}};
    for (const auto& [flag, file] : outputs) {
        if (file && pinfall::IsStoreFile(*file, data)) {
            pinfall::PrintError(std::string(flag) + ": " + engine::MessageText::Quote(*file, 200) +
                                " is the saved progress of " +
                                engine::MessageText::Quote(data.string(), 200) +
                                " (or its journal); choose another file");
            return 2;
        }
    }
    // Here a plain int is tested, so 0 means go on and any other value becomes the exit code.
    if (const int refused = pinfall::CheckOutputTargets(options)) return refused;
    if (options.command == pinfall::Command::Events) return pinfall::RunEvents(options);
    // With argc 0, argv[0] is a null pointer, so nullptr is passed explicitly.
    const auto assets = pinfall::FindAssetsDir(argc > 0 ? argv[0] : nullptr);
    if (!pinfall::HasAssets(assets)) {
        const char* env = std::getenv("PINFALL_ASSETS");
        // A variable that is set but empty counts as unset, so the message then suggests setting
        // it.
        std::cerr << "pinfall: cannot find the game's assets: " << assets.string()
                  << " holds neither levels nor art"
                  << (env && *env ? " (it comes from $PINFALL_ASSETS)"
                                  : "; set $PINFALL_ASSETS to the folder that holds them")
                  << "\n";
        return 1;
    }
    switch (options.command) {
        case pinfall::Command::Play:
            return pinfall::RunHeadlessPlay(options, assets);
        case pinfall::Command::Screenshot:
            return pinfall::RunScreenshot(options, assets);
        case pinfall::Command::Edit:
            return pinfall::RunEdit(options, assets);
        case pinfall::Command::Validate:
            return pinfall::RunValidate(options, assets);
        case pinfall::Command::Screenshots:
            return pinfall::RunScreenshots(options, assets);
        case pinfall::Command::Generate:
            return pinfall::RunGenerate(options, assets);
        case pinfall::Command::Difficulty:
            return pinfall::RunDifficulty(options, assets);
        case pinfall::Command::Solve:
            return pinfall::RunSolve(options, assets);
        case pinfall::Command::Events:  // answered above: it needs no assets
        case pinfall::Command::Window:
            // There is no default label, so a command without a case would also reach RunWindow.
            break;
    }
    return pinfall::RunWindow(options, assets);
}
