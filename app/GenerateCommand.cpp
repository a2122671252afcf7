/*
 * Registers the generate subcommand and carries it out. RunGenerate turns the options into one Job
 * per level, and RunParallel hands each Job to Make on a worker thread. A worker touches its own
 * Job alone, so the jobs vector needs no lock; printLock guards what the workers share, the
 * terminal and the progress bar. Level files are saved one after another once all generating is
 * over, which leaves ArrangeRuns free to exchange boards between levels first.
 */
#include "app/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <limits>
#include <mutex>

#include "app/LaunchSet.h"
#include "app/LevelRunner.h"
#include "app/ProgressBar.h"
#include "app/StrictNumbers.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelFile.h"
#include "game/tools/LevelGenerator.h"

namespace pinfall {

namespace fs = std::filesystem;
using nGame::nTools::Feature;
using nGame::nTools::GeneratedLevel;

namespace {

// Status 2 stands for arguments the command cannot work with; a level that could not be made or
// saved ends in status 1 at the end of RunGenerate.
int Fail(const std::string& message) {
    std::cerr << "pinfall generate: " << message << "\n";
    return 2;
}

// "36 screws, 7 colours, 4 layers, 2 rope, 1 ice".
std::string Summary(const GeneratedLevel& g) {
    // The counts come from the finished record, not from the plan it was made to, so they describe
    // the board that will be saved.
    const auto f = nGame::nGameComponent::nLevel::FactsOf(g.record);
    std::string out = std::to_string(f.screws) + " screws, " + std::to_string(f.colours) + " colours, " +
                      std::to_string(f.layers) + " layers";
    // Kinds the board does not have are left out of the text, so a plain level shows just screws,
    // colours and layers.
    const std::pair<int, const char*> parts[] = {
        {f.flower, "flower"}, {f.ropes, "rope"}, {f.ice, "ice"}, {f.shutters, "shutter"}, {f.bombs, "bomb"}};
    for (const auto& [n, name] : parts)
        if (n > 0) out += ", " + std::to_string(n) + " " + name;
    if (g.record.isLevelHard) out += ", hard";
    return out;
}

// One level on its way from request to file. `made` stays empty until generating succeeds, and
// `error` then holds the reason, from the generator or later from saving.
struct Job {
    int level;
    fs::path file;
    std::optional<GeneratedLevel> made;
    std::string error;
};

void Make(Job& job, const GenerateOptions& g, const fs::path& assetsDir, std::mutex& printLock) {
    // Each job has a generator of its own, so parallel jobs share neither its state nor its
    // callback. The callback captures locals by reference, which holds because the generator ends
    // with this call.
    nGame::nTools::LevelGenerator generator(assetsDir);
    if (g.verbose)
        generator.onCandidate = [&](int attempt, const std::string& verdict) {
            std::lock_guard<std::mutex> lock(printLock);
            std::cerr << "level " << job.level << ": candidate " << attempt << ": "
                      << (verdict.empty() ? "won by the greedy bot" : verdict) << "\n";
        };
    nGame::nTools::GenerateRequest request;
    request.level = job.level;
    // A range uses the same seed for all its levels; what sets their requests apart is the level
    // number.
    request.seed = g.seed;
    request.difficulty = g.difficulty;
    if (g.verbose) {
        const auto plan = nGame::nTools::LevelGenerator::PlanFor(request);
        // The lock ends with this block, before Generate runs. onCandidate takes the same mutex,
        // which is not recursive, so holding it any longer would block the first candidate's line.
        std::lock_guard<std::mutex> lock(printLock);
        std::cerr << "level " << job.level << ": difficulty " << plan.difficulty << ", " << plan.screws
                  << " screws, " << plan.layers << " layers, " << plan.colours << " colours, groups of "
                  << plan.groupSize << ", " << plan.stars << " flower, ropes " << plan.Count(Feature::Rope)
                  << ", ice " << plan.Count(Feature::Ice) << ", shutters " << plan.Count(Feature::Shutter)
                  << ", bombs " << plan.Count(Feature::Bomb) << (plan.hard ? ", hard" : "") << "\n";
    }
    job.made = generator.Generate(request, job.error);
}

// Returns true once the file is written. A job without a board keeps the error Make left in it; a
// failed write puts its own reason there and drops the board.
bool Save(Job& job) {
    if (!job.made) return false;
    if (nGame::nGameComponent::nLevel::SaveLevelFile(job.file, job.made->record, job.error)) return true;
    job.made.reset();
    return false;
}

}  // namespace

void AddGenerateCommand(CLI::App& app, Options& o) {
    // The options are bound by reference and filled when the command line is parsed, so `o` has to
    // outlive the parsing.
    GenerateOptions& g = o.tools.generate;
    auto* cmd = app.add_subcommand(
        "generate", "Make levels with the level generator; only boards the greedy bot wins are written");
    auto* one = StrictNumbers::AddWhole(cmd, "--level", g.level, 1, 100000,
                                        "The level to make (its number sets its place on the level curve)");
    // The two options exclude each other here, but giving neither passes the parser; RunGenerate
    // turns that case down.
    cmd->add_option("--levels", g.levels, "Levels A-B, each into OUT/level N.json")->excludes(one);
    StrictNumbers::AddWhole(cmd, "--seed", g.seed, 0, std::numeric_limits<uint64_t>::max(),
                            "Seed of the generator (default 1): the same level and seed give the same file");
    StrictNumbers::AddReal(cmd, "--difficulty", g.difficulty, 0.0, 1.0, false,
                           "0 (gentle) to 1 (hard); default: the level curve's");
    cmd->add_option("--out", g.out, "The file (--level) or folder (--levels) to write")->required();
    StrictNumbers::AddWhole(cmd, "--jobs", g.jobs, 1, 256, "Levels made at a time (default: one per core)");
    cmd->add_flag("--verbose", g.verbose, "Say why each turned-down candidate was turned down");
    cmd->add_flag(
        "--arrange", g.arrange,
        "With --levels: put each run of the level curve in order of measured difficulty and make its "
        "last level the hard one (the launch set is made this way)");
    StrictNumbers::AddWhole(cmd, "--plays", g.plays, 1, 1000,
                            "Plays per simulated player when arranging (default 12)");
    // Parsing just records the choice; the work waits for RunGenerate.
    cmd->callback([&o] { o.command = Command::Generate; });
}

int RunGenerate(const Options& options, const fs::path& assetsDir) {
    const GenerateOptions& g = options.tools.generate;
    std::vector<Job> jobs;
    if (g.level) {
        // With --level, --out is the file itself, and no folder is made for it.
        jobs.push_back({*g.level, g.out, std::nullopt, ""});
    } else if (g.levels) {
        LevelRange range;
        std::string error;
        if (!ParseLevelRange(*g.levels, range, error)) return Fail(error);
        std::error_code ec;
        // The error code keeps this from throwing. The check below decides instead: a folder that
        // was already there is fine, while a plain file of that name is refused.
        fs::create_directories(g.out, ec);
        if (!fs::is_directory(g.out, ec)) return Fail("cannot make the folder " + g.out);
        // The range 3-5 gives "level 3.json" to "level 5.json". The jobs stand in rising order
        // without gaps, and ArrangeRuns relies on that: it finds a level by its distance from the
        // first.
        for (int n = range.first; n <= range.last; ++n)
            jobs.push_back({n, fs::path(g.out) / ("level " + std::to_string(n) + ".json"), std::nullopt, ""});
    } else {
        return Fail("give --level N or --levels A-B");
    }
    std::mutex printLock;
    ProgressBar bar(jobs.size());
    // A job count of zero or less means one worker per usable core. The vector keeps its size
    // while the workers run, so their references into it stay valid.
    RunParallel(
        jobs.size(), g.jobs > 0 ? g.jobs : UsableCores(),
        [&](size_t i) { Make(jobs[i], g, assetsDir, printLock); },
        [&](size_t i, size_t finished) {
            // RunParallel already makes these calls one at a time, but with --verbose other
            // workers may be printing from Make at the same moment, hence the lock.
            std::lock_guard<std::mutex> lock(printLock);
            const Job& j = jobs[i];
            bar.Step(finished, "level " + std::to_string(j.level) + ": " +
                                   (j.made ? "made (" + Summary(*j.made) + "; candidate " +
                                                 std::to_string(j.made->attempt) + ", won in " +
                                                 std::to_string(j.made->probe.taps) + " taps)"
                                           : "not made: " + j.error));
        });
    bar.Finish();
    const int workers = g.jobs > 0 ? g.jobs : UsableCores();
    // Arranging needs the full range: a gap would shift the lookup by level number, and the loop
    // below dereferences each `made`.
    const bool allMade =
        std::all_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.made.has_value(); });
    if (g.arrange && g.levels && allMade) {
        std::vector<SetLevel> set;
        for (const Job& j : jobs) set.push_back({j.level, *j.made, 0});
        std::cerr << "measuring and arranging " << set.size() << " levels\n";
        // The printing callback needs no lock, as ArrangeRuns passes its workers' lines on one at
        // a time.
        ArrangeRuns(set, g.seed, g.plays, workers, assetsDir,
                    [](const std::string& line) { std::cerr << line << "\n"; });
        // Places keep their level numbers while boards move between them, so set[i] still belongs
        // to jobs[i] and its file name; just the board is replaced.
        for (size_t i = 0; i < jobs.size(); ++i) jobs[i].made = set[i].made;
    } else if (g.arrange) {
        // This is a note, not a failure: the levels that were made are still saved below, and the
        // exit status depends on the saving alone.
        std::cerr << "pinfall generate: not arranged: "
                  << (g.levels ? "some levels were not made" : "--arrange needs --levels") << "\n";
    }
    size_t made = 0;
    for (auto& j : jobs) {
        if (Save(j)) {
            ++made;
            std::cout << "level " << j.level << ": " << j.file.string() << "\n";
        } else {
            std::cerr << "pinfall generate: level " << j.level << " not written: " << j.error << "\n";
        }
    }
    std::cout << made << " of " << jobs.size() << " levels made\n";
    // One miss is enough for status 1: with 9 of 10 levels saved, the nine files stay and the
    // command still reports failure.
    return made == jobs.size() ? 0 : 1;
}

}  // namespace pinfall
