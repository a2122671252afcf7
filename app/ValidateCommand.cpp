/*
 * Registers the validate sub-command and carries it out. The chosen levels become a list of runs,
 * PlayLevels plays them several at a time, and the results are printed as a table or as JSON. Runs
 * and results are matched by index, which lets the second tries replace a lost result in place.
 * Level files are looked up before anything is played, so a missing one ends the command at once.
 */
#include "app/ValidateCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/LevelRunner.h"
#include "app/ProgressBar.h"
#include "app/StrictNumbers.h"
#include "game/GameSetup.h"
#include "game/tools/Players.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Returns the exit status for bad arguments, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "pinfall validate: " << message << "\n";
    return 2;
}

// An error takes precedence: the outcome's own result text is used only when the level could be
// played.
std::string ResultOf(const LevelRunResult& r) {
    return r.outcome.error.empty() ? r.outcome.result : "error";
}

// Two decimals, so 83.5 becomes "83.50". The longest game time the option allows, "86400.00", just
// fills the table's 8-character column.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// Text already as wide as the column comes back whole; without that test the unsigned subtraction
// would wrap around. With `right` set the spaces go in front: "42" at width 5 gets three of them.
std::string Pad(std::string s, size_t width, bool right) {
    if (s.size() >= width) return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

void PrintTable(const std::vector<LevelRunResult>& results) {
    // Starts at the length of the heading "level" and grows to the longest label, so long file
    // names keep the columns aligned.
    size_t labelWidth = 5;
    for (const auto& r : results) labelWidth = std::max(labelWidth, r.label.size());
    // The spaces around "result" make up the 7-character result column and its two-space gaps in
    // the rows below.
    std::cout << Pad("level", labelWidth, false) << "  result   " << Pad("taps", 5, true) << "  "
              << Pad("game s", 8, true) << "  " << Pad("wall ms", 8, true) << "\n";
    for (const auto& r : results) {
        // A run that ended in an error shows dashes for taps and game time, but still its wall
        // time.
        const bool played = r.outcome.error.empty();
        std::cout << Pad(r.label, labelWidth, false) << "  " << Pad(ResultOf(r), 7, false) << "  "
                  << Pad(played ? std::to_string(r.outcome.taps) : "-", 5, true) << "  "
                  << Pad(played ? Seconds(r.outcome.gameSeconds) : "-", 8, true) << "  "
                  << Pad(std::to_string(r.wallMs), 8, true) << "\n";
    }
}

void PrintJson(const std::vector<LevelRunResult>& results, int won, long wallMs, int jobs) {
    // The ordered type prints keys in the order they are set here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json doc;
    doc["levels"] = nlohmann::json::array();
    for (const auto& r : results) {
        nlohmann::ordered_json row;
        row["level"] = r.label;
        row["result"] = ResultOf(r);
        // The key is present only in rows of runs that failed, so a reader can test for it.
        if (!r.outcome.error.empty()) row["error"] = r.outcome.error;
        row["taps"] = r.outcome.taps;
        row["game_seconds"] = r.outcome.gameSeconds;
        row["wall_ms"] = r.wallMs;
        doc["levels"].push_back(row);
    }
    doc["won"] = won;
    doc["total"] = results.size();
    doc["jobs"] = jobs;
    doc["wall_ms"] = wallMs;
    std::cout << doc.dump(2) << "\n";
}

// "level N" for a shipped level, the file name for a file.
std::string Named(const std::string& label) {
    // "12" becomes "level 12", while "12.json" has other characters than digits and stays as it
    // is.
    return (label.find_first_not_of("0123456789") == std::string::npos ? "level " : "") + label;
}

// The whole-line planner's guesses about swinging bars can mislead it where a shorter lookahead, guessing
// less, wins: a level it loses is played again by the planners that look 1, 2 and 3 taps ahead (without
// errors), and counts as won when one of them wins it.
void SecondTries(const std::vector<LevelRun>& runs, std::vector<LevelRunResult>& results, int jobs,
                 const fs::path& assetsDir, bool say) {
    for (const auto& kind : nGame::nTools::PlayerKinds()) {
        // Kinds without a lookahead are not among the planners meant here.
        if (kind.lookahead <= 0) continue;
        // The k-th entry of `again` belongs to the result at index lost[k]. Runs that ended in an
        // error are not repeated.
        std::vector<size_t> lost;
        std::vector<LevelRun> again;
        for (size_t i = 0; i < results.size(); ++i)
            if (results[i].outcome.error.empty() && !results[i].outcome.Won()) {
                lost.push_back(i);
                again.push_back(runs[i]);
                const nGame::nTools::PlayerKind exact = nGame::nTools::Exact(kind);
                // Captures its own copy of the player kind, because the factory is called later,
                // from within PlayLevels.
                again.back().play.botFactory = [exact] { return nGame::nTools::CreatePlayer(exact, 0); };
            }
        // Results only ever change from lost to won here, so once none is lost the remaining kinds
        // have nothing to do.
        if (lost.empty()) return;
        const auto tried = PlayLevels(again, jobs, assetsDir);
        for (size_t k = 0; k < lost.size(); ++k) {
            LevelRunResult& r = results[lost[k]];
            // Added up before `r` may be overwritten, so the level reports the time of its tries
            // together: 900 ms for the planner and 200 ms for the next one give 1100.
            const long wall = r.wallMs + tried[k].wallMs;
            if (tried[k].outcome.Won()) {
                // Replaces the whole result, so taps and game time are those of the player that
                // won.
                r = tried[k];
                if (say) std::cout << Named(r.label) << ": lost by the planner, won by " << kind.name << "\n";
            }
            r.wallMs = wall;
        }
    }
}

}  // namespace

// The options are bound to fields of `o` by reference, so `o` must outlive the parsing.
void AddValidateCommand(CLI::App& app, Options& o) {
    ValidateOptions& v = o.tools.validate;
    auto* cmd = app.add_subcommand(
        "validate",
        "Play levels headless with the planner (or another player) and list the ones it cannot win");
    auto* levels = cmd->add_option("--levels", v.levels,
                                   "Shipped levels A-B (or one level N); default: every shipped level");
    cmd->add_option("files", v.files, "Level files to play instead")->excludes(levels);
    // The range starts at 1, which keeps the default 0 free to mean that no number was given.
    StrictNumbers::AddWhole(cmd, "--jobs", v.jobs, 1, 256, "Levels played at a time (default: one per core)");
    cmd->add_option(
           "--bot", v.bot,
           "Who plays: planner (default: searches for a winning line), planner-1..3, matcher, greedy "
           "or random")
        ->check(CLI::IsMember(nGame::nTools::PlayerNames()));
    cmd->add_flag("--json", v.json, "Print the results as JSON instead of a table");
    StrictNumbers::AddReal(cmd, "--max-seconds", v.maxSeconds, 0, 86400, true,
                           "Game seconds before a level counts as timed out (default 600, up to 86400)");
    StrictNumbers::AddWhole(cmd, "--seed", v.seed, 0, std::numeric_limits<uint64_t>::max(),
                            "Seed of the game's random generator");
    cmd->callback([&o] { o.command = Command::Validate; });
}

int RunValidate(const Options& options, const fs::path& assetsDir) {
    const ValidateOptions& v = options.tools.validate;
    std::vector<LevelRun> runs;
    // Gives each run its own options, so setting a level or a file in one does not touch the
    // others.
    auto base = [&v] {
        Options play;
        play.bot = v.bot;
        play.seed = v.seed;
        play.maxSeconds = v.maxSeconds;
        return play;
    };
    if (!v.files.empty()) {
        for (const auto& f : v.files) {
            std::error_code ec;
            if (!fs::is_regular_file(f, ec)) return Fail(f + ": no such file");
            // The label is the file name without its folder; the path itself goes into the run's
            // options.
            LevelRun run{fs::path(f).filename().string(), base()};
            run.play.levelFile = f;
            runs.push_back(run);
        }
    } else {
        std::vector<int> numbers;
        if (v.levels) {
            LevelRange range;
            std::string error;
            if (!ParseLevelRange(*v.levels, range, error)) return Fail(error);
            // Collects the missing numbers instead of stopping at the first: with levels 3 and 5
            // absent the message names "3, 5".
            std::string missing;
            for (int n = range.first; n <= range.last; ++n) {
                std::error_code ec;
                if (fs::exists(nGame::LevelFilePath(assetsDir, n), ec))
                    numbers.push_back(n);
                else
                    missing += (missing.empty() ? "" : ", ") + std::to_string(n);
            }
            if (!missing.empty())
                return Fail("no level file for level " + missing + " in " + (assetsDir / "levels").string());
        } else {
            numbers = ShippedLevelNumbers(assetsDir);
            if (numbers.empty()) return Fail("no level files in " + (assetsDir / "levels").string());
        }
        for (int n : numbers) {
            LevelRun run{std::to_string(n), base()};
            run.play.level = n;
            runs.push_back(run);
        }
    }
    const int jobs = v.jobs > 0 ? v.jobs : UsableCores();

    ProgressBar bar(runs.size());
    const auto start = std::chrono::steady_clock::now();
    auto results = PlayLevels(runs, jobs, assetsDir, [&bar](const LevelRunResult& r, size_t finished) {
        std::string line = Named(r.label) + ": ";
        if (!r.outcome.error.empty())
            line += "error: " + r.outcome.error;
        else
            line += r.outcome.result + ", " + std::to_string(r.outcome.taps) + " taps, " +
                    Seconds(r.outcome.gameSeconds) + " s";
        bar.Step(finished, line);
    });
    // Ends the progress display before the second tries or the report print anything.
    bar.Finish();
    // Only the default player gets second tries; any other bot is judged by its own play. With
    // JSON the notes are held back, as they would mix with the document on standard output.
    if (v.bot == "planner") SecondTries(runs, results, jobs, assetsDir, !v.json);
    // Measured after the second tries, so the total includes them.
    const long wallMs = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    int won = 0;
    for (const auto& r : results) won += r.outcome.Won();
    // No more jobs can be busy than there are runs: 3 levels with 8 jobs are reported as 3.
    const int used = static_cast<int>(std::min<size_t>(runs.size(), static_cast<size_t>(jobs)));
    if (v.json) {
        PrintJson(results, won, wallMs, used);
    } else {
        PrintTable(results);
        std::cout << won << " of " << results.size() << " won in " << Seconds(wallMs / 1000.0) << " s ("
                  << used << (used == 1 ? " job" : " jobs") << ")\n";
        // The table has no room for the reasons, so they follow on standard error; JSON carries
        // them in its rows.
        for (const auto& r : results)
            if (!r.outcome.error.empty()) std::cerr << r.label << ": " << r.outcome.error << "\n";
    }
    return won == static_cast<int>(results.size()) ? 0 : 1;
}

}  // namespace pinfall
