/*
 * Registers the screenshots sub-command and carries it out by running the game headless.
 * RunScreenshots first settles which levels or files are wanted and checks that they exist, then
 * hands them to Shoot: one game for a whole level range, or a new game for each named file. A
 * Batch passed through every Shoot call carries the progress bar and the counts, which decide the
 * summary and the exit status. The contact sheet comes last, because it is built from the PNG
 * files just written.
 */
#include "app/ScreenshotsCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/ContactSheet.h"
#include "app/GameBoot.h"
#include "app/ProgressBar.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelFile.h"
#include "game/controller/LevelManager.h"
#include "game/tools/Screenshot.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Returns 2 so that callers can write "return Fail(...)". A game that fails to boot or finish ends
// with this status too, not just a bad argument.
int Fail(const std::string& message) {
    std::cerr << "pinfall screenshots: " << message << "\n";
    return 2;
}

}  // namespace

void AddScreenshotsCommand(CLI::App& app, Options& o) {
    // The options below are bound by reference and filled in when the command line is parsed, so
    // `o` must outlive the parse.
    ScreenshotsOptions& s = o.tools.screenshots;
    auto* cmd =
        app.add_subcommand("screenshots", "Save a transparent PNG of the board of every level, headless");
    auto* levels =
        cmd->add_option("--levels", s.levels, "Levels A-B (or one level N); default: every shipped level");
    // excludes makes giving both --levels and files a parse error, so RunScreenshots never has to
    // choose between them.
    cmd->add_option("files", s.files, "Level files to shoot instead, <file name>.png each")->excludes(levels);
    cmd->add_option("--out", s.out, "Folder for the pictures, <level>.png each (made when missing)")
        ->required();
    cmd->add_option("--seed", s.seed, "Seed of the game's random generator");
    cmd->add_option("--sheet", s.sheet, "Also lay the boards out on one contact sheet, this PNG file");
    cmd->add_option("--columns", s.columns, "Boards per row of the contact sheet (default 10)")
        ->check(CLI::Range(1, 40));
    // Parsing only records which command was chosen; the work starts when RunScreenshots is
    // called.
    cmd->callback([&o] { o.command = Command::Screenshots; });
}

namespace {

struct Batch {
    ProgressBar bar;
    size_t done = 0, saved = 0;
};

// One headless game that shoots `range`; with `file`, every level number plays that file and the
// picture is named after it.
bool Shoot(const ScreenshotsOptions& s, const fs::path& assetsDir, LevelRange range,
           const std::optional<std::string>& file, Batch& batch, std::string& error) {
    // The game gets fresh options with just the seed, the new-player flag and the level file set,
    // so nothing else from the command line reaches it.
    Options o;
    o.seed = s.seed;
    o.newPlayer = true;
    o.levelFile = file;
    // Declared before boot, so it is destroyed after the world that was booted with it.
    engine::Logger log;
    BootResult boot = BootGame(o, assetsDir, log, true, 1080, 1920);
    if (!boot.world) {
        error = boot.error;
        return false;
    }
    engine::World& world = *boot.world;
    // The level manager appears only once the game scene has loaded, so frames are stepped until
    // it does, with 600 as the limit to keep a failed load from looping forever.
    for (int i = 0; i < 600 && !nGame::nController::LevelManager::Instance(world); ++i)
        world.StepFrames(1);
    if (!nGame::nController::LevelManager::Instance(world)) {
        error = "the game scene did not load";
        return false;
    }
    auto* shots = world.CreateNode("Screenshots")->AddComponent<nGame::nTools::Screenshot>();
    shots->listenForKey = false;
    // Screenshot counts levels from 0 and the range from 1: levels 3-5 become indices 2 to 4.
    shots->firstIndex = range.first - 1;
    shots->lastIndex = range.last - 1;
    shots->folder = s.out;
    if (file) shots->fileNameFor = [stem = fs::path(*file).stem().string()](int) { return stem + ".png"; };
    // An empty `written` means the picture was not saved and `why` holds the reason. Such a level
    // still counts as done, so the bar moves on, but not as saved.
    shots->onShot = [&](int level, const fs::path& written, const std::string& why) {
        ++batch.done;
        batch.saved += !written.empty();
        const std::string what =
            file ? fs::path(*file).filename().string() : "level " + std::to_string(level);
        batch.bar.Step(batch.done, what + ": " + (written.empty() ? "not saved: " + why : written.string()));
    };
    shots->StartBatch();
    // Ten levels get 10 * 120 + 600 = 1800 frames before the batch is given up.
    const long maxFrames =
        static_cast<long>(range.last - range.first + 1) * 120 + 600;  // 0.5 s a level, and room
    for (long f = 0; f < maxFrames && shots->IsRunning(); ++f) world.StepFrames(1);
    if (shots->IsRunning()) {
        error = "the batch did not finish";
        return false;
    }
    return true;
}

}  // namespace

int RunScreenshots(const Options& options, const fs::path& assetsDir) {
    const ScreenshotsOptions& s = options.tools.screenshots;
    LevelRange range;
    if (!s.files.empty()) {
        // Every file is checked before the first game boots, so a mistyped name costs no time and
        // leaves no half-made batch.
        for (const auto& f : s.files) {
            std::error_code ec;
            if (!fs::is_regular_file(f, ec)) return Fail(f + ": no such file");
        }
    } else if (s.levels) {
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
    const size_t total = s.files.empty() ? static_cast<size_t>(range.last - range.first + 1) : s.files.size();
    Batch batch{ProgressBar(total)};
    std::string error;
    if (s.files.empty()) {
        if (!Shoot(s, assetsDir, range, std::nullopt, batch, error)) return Fail(error);
    } else {
        // Each file is played as level 1 in a game of its own, and the shared batch keeps counting
        // across them.
        for (const auto& f : s.files)
            if (!Shoot(s, assetsDir, {1, 1}, f, batch, error)) {
                // Ends the bar's line first, so that the error starts on a line of its own.
                batch.bar.Finish();
                return Fail(error);
            }
    }
    batch.bar.Finish();
    std::cout << batch.saved << " of " << total << " pictures in " << s.out << "\n";
    if (s.sheet) {
        std::vector<SheetCell> cells;
        auto cell = [&](const fs::path& levelFile, const std::string& stem, const std::string& caption) {
            nGame::nGameComponent::nLevel::LevelRecord record;
            std::string ignored;
            // A level file that cannot be loaded just counts as not hard; the sheet is still made
            // and the reason is dropped.
            const bool hard = nGame::nGameComponent::nLevel::LoadLevelFile(levelFile, record, ignored) &&
                              record.isLevelHard;
            cells.push_back({fs::path(s.out) / (stem + ".png"), hard ? caption + "  HARD" : caption, hard});
        };
        if (s.files.empty())
            for (int n = range.first; n <= range.last; ++n)
                cell(nGame::LevelFilePath(assetsDir, n), std::to_string(n), "LEVEL " + std::to_string(n));
        else
            for (const auto& f : s.files) cell(f, fs::path(f).stem().string(), fs::path(f).stem().string());
        if (!WriteContactSheet(cells, s.columns, assetsDir, *s.sheet, error)) return Fail(error);
        std::cout << "contact sheet: " << *s.sheet << "\n";
    }
    // A picture that could not be saved gives 1 even when the contact sheet was written.
    return batch.saved == total ? 0 : 1;
}

}  // namespace pinfall
