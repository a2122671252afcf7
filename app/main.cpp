#include <iostream>

#include "app/Headless.h"
#include "app/Options.h"
#include "app/Paths.h"
#include "app/WindowApp.h"
#include "app/Events.h"
#include "app/EditCommand.h"
#include "app/DifficultyCommand.h"
#include "app/GenerateCommand.h"
#include "app/ScreenshotsCommand.h"
#include "app/ValidateCommand.h"

int main(int argc, char** argv) {
    pinfall::Options options;
    if (auto code = pinfall::ParseCommandLine(argc, argv, options)) return *code;
    const auto assets = pinfall::FindAssetsDir(argc > 0 ? argv[0] : nullptr);
    switch (options.command) {
        case pinfall::Command::Play: return pinfall::RunHeadlessPlay(options, assets);
        case pinfall::Command::Screenshot: return pinfall::RunScreenshot(options, assets);
        case pinfall::Command::Events: return pinfall::RunEvents(options);
        case pinfall::Command::Edit: return pinfall::RunEdit(options, assets);
        case pinfall::Command::Validate: return pinfall::RunValidate(options, assets);
        case pinfall::Command::Screenshots: return pinfall::RunScreenshots(options, assets);
        case pinfall::Command::Generate: return pinfall::RunGenerate(options, assets);
        case pinfall::Command::Difficulty: return pinfall::RunDifficulty(options, assets);
        case pinfall::Command::Window: break;
    }
    return pinfall::RunWindow(options, assets);
}
