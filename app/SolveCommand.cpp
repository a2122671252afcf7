/*
 * Searches for taps that win a level and reports them as a replayable script. RunSolve settles the
 * target into one set of play options, reads the opening board, then lets one planner after
 * another play from those same options within a shared wall-clock budget. A win counts only once
 * its taps, written as script text and parsed back, win again without the planner. The first kind
 * to pass that check ends the search.
 */
#include "app/SolveCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/GameBoot.h"
#include "app/Headless.h"
#include "app/StrictNumbers.h"
#include "engine/io/FileBytes.h"
#include "engine/log/Log.h"
#include "engine/log/MessageText.h"
#include "game/GameSetup.h"
#include "game/tools/Players.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

constexpr long kNodesPerOpening = 20000;

// Returns the exit status for bad arguments or content, so callers can print and leave in one
// statement.
int Fail(const std::string& message) {
    std::cerr << "pinfall solve: " << message << "\n";
    return 2;
}

// The play as `play --headless` runs it by default: a new player, the given seed, no window.
Options PlayOptions(const SolveOptions& s) {
    Options o;
    o.command = Command::Play;
    o.headless = true;
    o.newPlayer = true;
    o.seed = s.seed;
    // Digits alone mean a level number, unless a file of that name exists: with a file called "12"
    // present, the target 12 is that file. Everything else, "-5" included, is taken as a path.
    // Exactly one of level and levelFile gets set.
    const bool number = !s.target.empty() && s.target.find_first_not_of("0123456789") == std::string::npos;
    std::error_code ec;
    // Too many digits for a level reads as no level at all rather than overflowing.
    if (number && !fs::is_regular_file(s.target, ec))
        o.level = s.target.size() <= 6 ? std::stoi(s.target) : -1;
    else
        o.levelFile = s.target;
    return o;
}

// What the level demands, read on its opening board.
std::optional<nGame::nTools::Openings> Openings(const Options& play, const fs::path& assetsDir,
                                                std::string& error) {
    // Two kinds of empty result: a failed boot fills `error`, which ends the command, while a
    // board that gives no reading leaves `error` empty and only drops the openings from the
    // report.
    engine::Logger log;
    BootResult boot = BootGame(play, assetsDir, log, true, 1080, 1920);
    if (!boot.world) {
        error = boot.error;
        return std::nullopt;
    }
    // Asks before each step, so the reading comes from the earliest frame that gives one, and
    // gives up after 1200 frames.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (auto o = nGame::nTools::ReadOpenings(*boot.world, kNodesPerOpening)) return o;
        boot.world->StepFrames(1);
    }
    return std::nullopt;
}

std::string Script(const std::vector<ScriptTap>& taps) {
    std::string out;
    // Times are cut, not rounded: 2.7996 is written as 2.799, where "%.3f" alone would give 2.800
    // and could move the tap into a later frame.
    char line[96];
    for (const ScriptTap& t : taps) {
        // Down to the millisecond, so the replay feeds each tap in the frame the player sent it.
        std::snprintf(line, sizeof line, "%.3f %.6f %.6f\n", std::floor(t.seconds * 1000.0) / 1000.0, t.x,
                      t.y);
        out += line;
    }
    return out;
}

// Dereferences levelFile whenever level is unset, which holds for options made by PlayOptions.
std::string LevelArgument(const Options& play) {
    return play.level ? "--level " + std::to_string(*play.level)
                      : "--level-file " + engine::MessageText::Quote(*play.levelFile, 400);
}

}  // namespace

// The options are bound by reference, so `o` must live until the command line has been parsed.
void AddSolveCommand(CLI::App& app, Options& o) {
    SolveOptions& s = o.tools.solve;
    auto* cmd =
        app.add_subcommand("solve", "Find a line of taps that wins a level and tell what the level demands");
    cmd->add_option("level", s.target, "A level number or a level file")->required();
    StrictNumbers::AddWhole(
        cmd, "--depth", s.depth, 0, 3,
        "Lookahead tried before the whole-line search: 1 to D taps (default 3; 0: the search "
        "alone)");
    StrictNumbers::AddReal(cmd, "--budget", s.budget, 0, 86400, true,
                           "Real seconds for the whole search (default 60)");
    cmd->add_option("--script-out", s.scriptOut, "Also write the winning line to this tap script");
    StrictNumbers::AddWhole(cmd, "--seed", s.seed, 0, std::numeric_limits<uint64_t>::max(),
                            "Seed of the game's random generator (replay with the same --seed)");
    cmd->callback([&o] { o.command = Command::Solve; });
}

int RunSolve(const Options& options, const fs::path& assetsDir) {
    const SolveOptions& s = options.tools.solve;
    const Options play = PlayOptions(s);
    std::error_code ec;
    if (play.levelFile && !fs::is_regular_file(*play.levelFile, ec))
        return Fail(engine::MessageText::Quote(s.target, 400) +
                    " is neither a level number nor a level file");
    // Also catches the -1 that PlayOptions gives for a number of more than six digits.
    if (play.level && (*play.level < 1 || *play.level > 100000))
        return Fail("level numbers run from 1 to 100000");
    // The clock starts before the openings are read, so that work is paid from the budget too.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    std::string error;
    const auto openings = Openings(play, assetsDir, error);
    if (!error.empty()) return Fail(error);

    // The lookaheads from 1 up, then the whole-line search: the first that wins is what the level demands.
    std::vector<nGame::nTools::PlayerKind> tries;
    // Keeps the order of PlayerKinds(), on which the reported demand rests. Depth 2 takes
    // lookaheads 1 and 2 and the whole-line kind; depth 0 takes the last alone.
    for (const auto& k : nGame::nTools::PlayerKinds())
        if ((k.lookahead > 0 && k.lookahead <= s.depth) ||
            k.lookahead == nGame::nTools::PlayerKind::kWholeLine)
            tries.push_back(nGame::nTools::Exact(k));
    std::optional<nGame::nTools::PlayerKind> winner;
    PlayOutcome won;
    std::vector<std::string> notes;
    for (const auto& kind : tries) {
        // Each try may use all that is left: with a budget of 60 and 45 seconds gone, the next
        // kind gets 15.
        const double left = s.budget - elapsed();
        if (left <= 0) break;
        Options o = play;
        o.maxWallSeconds = left;
        // Captures the kind by value, so the factory holds its own copy.
        o.botFactory = [kind] { return nGame::nTools::CreatePlayer(kind, 0); };
        engine::Logger log;
        PlayOutcome outcome = PlayHeadless(o, assetsDir, log);
        // An error ends the whole command, unlike a lost play, which is noted before the next kind
        // is tried.
        if (!outcome.error.empty()) return Fail(outcome.error);
        if (!outcome.Won()) {
            notes.push_back(std::string(kind.name) + ": " + outcome.result);
            continue;
        }
        // The proof: the line alone, replayed from the seed in the real game.
        Options replay = play;
        // The check gets at least a minute, so a line found with two seconds left can still be
        // proved. The command can therefore run past its budget.
        replay.maxWallSeconds = std::max(60.0, s.budget - elapsed());
        std::vector<ScriptTap> line;
        std::string parseError;
        // Going through the text makes the replay use the cut times and six-decimal positions a
        // reader of the script gets, not the planner's exact values.
        TapScript::Parse(Script(outcome.botTaps), "line", line, parseError);
        engine::Logger replayLog;
        // `replay` is copied from `play`, which has no botFactory set here, so the taps come from
        // `line`.
        const PlayOutcome check = PlayHeadless(replay, assetsDir, replayLog, line);
        if (!check.Won()) {
            notes.push_back(std::string(kind.name) + ": won, but its line replayed to " + check.result);
            continue;
        }
        winner = kind;
        // The figures reported later are those of the planner's own play, not of the replay.
        won = std::move(outcome);
        break;
    }

    const std::string label =
        play.level ? "level " + std::to_string(*play.level) : fs::path(s.target).filename().string();
    std::ostringstream report;
    char buf[256];
    if (winner) {
        const std::string demand = winner->lookahead > 0
                                       ? "a lookahead of " + std::to_string(winner->lookahead) +
                                             (winner->lookahead == 1 ? " tap" : " taps")
                                       : "the whole-line search";
        std::snprintf(buf, sizeof buf, "# %s: won by %s in %d taps, %.2f game seconds (found in %.2f s)\n",
                      label.c_str(), winner->name, won.taps, won.gameSeconds, elapsed());
        report << buf << "# demands: " << demand << "\n";
    } else {
        std::snprintf(buf, sizeof buf, "# %s: none found within budget (%.0f s)\n", label.c_str(), s.budget);
        report << buf;
    }
    // Every line but the taps starts with '#', which TapScript::Parse skips, so the whole report
    // can be replayed as it is.
    for (const auto& n : notes) report << "#   " << n << "\n";
    if (openings) report << "# opening taps: " << openings->losing << " of " << openings->total << " lose\n";
    if (winner) {
        report << "# peak holding row: " << won.peakHolding
               << (openings ? " of " + std::to_string(openings->rowCap) : "") << "\n";
        report << "# replay: pinfall play --headless " << LevelArgument(play)
               << (s.seed != 1 ? " --seed " + std::to_string(s.seed) : "") << " --script THIS-FILE\n";
        report << Script(won.botTaps);
    }
    std::cout << report.str() << std::flush;
    // The report is already on standard output by now, so a failed write loses no line; it only
    // changes the status to 1.
    if (winner && s.scriptOut) {
        std::string writeError;
        if (!engine::FileBytes::WriteWhole(*s.scriptOut, report.str(), writeError)) {
            std::cerr << "pinfall solve: --script-out: " << writeError << "\n";
            return 1;
        }
    }
    return winner ? 0 : 1;
}

}  // namespace pinfall
