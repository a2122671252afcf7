#include "app/ScreenshotsCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/GameBoot.h"
#include "app/ProgressBar.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelManager.h"
#include "game/tools/Screenshot.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::cerr << "pinfall screenshots: " << message << "\n";
    return 2;
}

}  // namespace

void AddScreenshotsCommand(CLI::App& app, Options& o) {
    ScreenshotsOptions& s = o.tools.screenshots;
    auto* cmd =
        app.add_subcommand("screenshots", "Save a transparent PNG of the board of every level, headless");
    cmd->add_option("--levels", s.levels, "Levels A-B (or one level N); default: every shipped level");
    cmd->add_option("--out", s.out, "Folder for the pictures, <level>.png each (made when missing)")
        ->required();
    cmd->add_option("--seed", s.seed, "Seed of the game's random generator");
    cmd->callback([&o] { o.command = Command::Screenshots; });
}

int RunScreenshots(const Options& options, const fs::path& assetsDir) {
    const ScreenshotsOptions& s = options.tools.screenshots;
    LevelRange range;
    if (s.levels) {
        std::string error;
        if (!ParseLevelRange(*s.levels, range, error)) return Fail(error);
        for (int n = range.first; n <= range.last; ++n) {
            std::error_code ec;
            if (!fs::exists(nGame::LevelFilePath(assetsDir, n), ec))
                return Fail("there is no level " + std::to_string(n));
        }
    } else {
        const std::vector<int> shipped = ShippedLevelNumbers(assetsDir);
        if (shipped.empty()) return Fail("no level files in " + (assetsDir / "levels").string());
        range = {shipped.front(), shipped.back()};
    }
    Options o;
    o.seed = s.seed;
    o.newPlayer = true;
    engine::Logger log;
    BootResult boot = BootGame(o, assetsDir, log, true, 1080, 1920);
    if (!boot.world) return Fail(boot.error);
    engine::World& world = *boot.world;
    for (int i = 0; i < 600 && !nGame::nGameComponent::nLevel::LevelManager::Instance(); ++i)
        world.StepFrames(1);
    if (!nGame::nGameComponent::nLevel::LevelManager::Instance()) return Fail("the game scene did not load");

    auto* shots = world.CreateNode("Screenshots")->AddComponent<nGame::nTools::Screenshot>();
    shots->listenForKey = false;
    shots->firstIndex = range.first - 1;
    shots->lastIndex = range.last - 1;
    shots->folder = s.out;
    const size_t total = static_cast<size_t>(range.last - range.first + 1);
    ProgressBar bar(total);
    size_t done = 0, saved = 0;
    shots->onShot = [&](int level, const fs::path& file, const std::string& error) {
        ++done;
        saved += !file.empty();
        bar.Step(done, "level " + std::to_string(level) + ": " +
                           (file.empty() ? "not saved: " + error : file.string()));
    };
    shots->StartBatch();
    const long maxFrames = static_cast<long>(total) * 120 + 600;  // 0.5 s per level, with room to spare
    for (long f = 0; f < maxFrames && shots->IsRunning(); ++f) world.StepFrames(1);
    bar.Finish();
    if (shots->IsRunning()) {
        std::cerr << "pinfall screenshots: the batch did not finish\n";
        return 1;
    }
    std::cout << saved << " of " << total << " pictures in " << s.out << "\n";
    return saved == total ? 0 : 1;
}

}  // namespace pinfall
