/*
 * Runs the difficulty command from its options to its output files. RunDifficulty gets level lines
 * and play records either by reading saved JSON lines or by collecting levels and playing the
 * selected units, and Report turns both kinds of input into the csv, the plot and the table. A run
 * of selected plays ends earlier, with its JSON lines, because its sums would cover part of the
 * plays. Level lines, measured levels and summed figures are matched by index, so their order must
 * stay the same from CollectLevels to Report. AddDifficultyCommand has to run before the arguments
 * are parsed, since it ties the options to the fields read here.
 */
#include "app/DifficultyCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/BuildInfo.h"
#include "app/Difficulty.h"
#include "app/DifficultyLines.h"
#include "app/PlaySelection.h"
#include "app/PlayerKinds.h"
#include "app/Plot.h"
#include "app/ProgressBar.h"
#include "app/StrictNumbers.h"
#include "engine/io/FileBytes.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelFile.h"
#include "game/tools/LevelCurve.h"
#include "game/tools/Players.h"

namespace pinfall {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::LevelFacts;

namespace {

// Returns the status for bad arguments, so RunDifficulty can return the call itself. CollectLevels
// drops the value and returns false, which RunDifficulty turns into the same 2.
int Fail(const std::string& message) {
    std::cerr << "pinfall difficulty: " << message << "\n";
    return 2;
}

// A level's description joined with its figures, so the writers walk one list instead of two.
struct Row {
    LevelLine line;
    LevelMeasure measure;
};

// A share from 0 to 1 as a whole number without the sign: 0.847 gives "85". Callers put the %
// after it or in a heading.
std::string Percent(double share) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f", share * 100);
    return buf;
}

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// "2 rope, 1 ice" or "-".
std::string Blockers(const LevelFacts& f) {
    std::string out;
    const std::pair<int, const char*> parts[] = {
        {f.flower, "flower"}, {f.ropes, "rope"}, {f.ice, "ice"}, {f.shutters, "shutter"}, {f.bombs, "bomb"}};
    for (const auto& [n, name] : parts)
        if (n > 0) out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + name;
    return out.empty() ? "-" : out;
}

// The measured (not deterministic) players, as indexes into PlayerKinds().
std::vector<size_t> Measured() {
    std::vector<size_t> out;
    // Table order is kept. Headings and rows are both built from this list, which is what keeps
    // their columns aligned.
    for (size_t k = 0; k < PlayerKinds().size(); ++k)
        if (!PlayerKinds()[k].deterministic) out.push_back(k);
    return out;
}

// Written whole through a temporary file and a rename, so a failed write leaves the old file; "-" is
// standard output.
bool WriteWhole(const std::string& file, const std::string& text, std::string& error) {
    if (file == "-") {
        std::cout << text << std::flush;
        return true;
    }
    const fs::path path(file);
    // The code is not examined: if the directory cannot be made, the write that follows fails and
    // supplies the reason.
    std::error_code ec;
    // A bare file name has no parent, and there is then no directory to make.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::string why;
    if (!engine::FileBytes::WriteWhole(path, text, why)) {
        error = path.string() + ": " + why;
        return false;
    }
    return true;
}

// The heading and the rows list the players in the same two passes, deterministic ones first and
// then three columns for each measured one. A change to one pass has to be made in the other, or
// the columns shift.
bool WriteCsv(const std::vector<Row>& rows, const std::string& file, std::string& error) {
    const auto& kinds = PlayerKinds();
    std::ostringstream out;
    out << "level,screws,colours,layers,flower,ropes,ice,shutters,bombs,hard";
    for (const PlayerKind& k : kinds)
        if (k.deterministic) out << "," << k.name;
    for (size_t k : Measured())
        out << ",win_" << kinds[k].name << ",win_" << kinds[k].name << "_lo,win_" << kinds[k].name << "_hi";
    out << ",fill,parked,difficulty\n";
    for (const Row& r : rows) {
        const LevelFacts& f = r.line.facts;
        out << r.line.label << "," << f.screws << "," << f.colours << "," << f.layers << "," << f.flower
            << "," << f.ropes << "," << f.ice << "," << f.shutters << "," << f.bombs << ","
            << (r.line.hard ? 1 : 0);
        for (size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].deterministic)
                out << "," << (r.measure.wins[k] == r.measure.plays[k] ? "win" : "lose");
        for (size_t k : Measured()) {
            const auto [lo, hi] = WilsonInterval(r.measure.wins[k], r.measure.plays[k]);
            // Shares from 0 to 1 here, while the plot scales the same figures by 100 to
            // percentages.
            out << "," << Fixed(r.measure.WinRate(k), 3) << "," << Fixed(lo, 3) << "," << Fixed(hi, 3);
        }
        out << "," << Fixed(r.measure.fill, 2) << "," << Fixed(r.measure.parked, 1) << ","
            << Fixed(r.measure.Score(), 3) << "\n";
    }
    return WriteWhole(file, out.str(), error);
}

// byLevel: x is the level number, so the blockers' first levels can be marked. The players of graded skill
// get the first panel to themselves; the greedy bot with its random taps, drawn thin, the second.
bool WritePng(const std::vector<Row>& rows, bool byLevel, int plays, const fs::path& assetsDir,
              const fs::path& file, std::string& error) {
    PlotLayout graded;
    graded.title = "Pinfall: how often simulated players win each level";
    graded.xLabel = byLevel ? "level" : "level file, in the order given";
    graded.yLabel =
        "plays won (%), " + std::to_string(plays) + " plays per level and player; bars: 95% interval";
    // The first and last rows set the ends of the axis, so `rows` must not be empty and must run
    // from the lowest x to the highest. The extra unit on both sides keeps the end points off the
    // edge: levels 1 to 100 give an axis from 0 to 101.
    graded.xMin = static_cast<float>(rows.front().line.x) - 1;
    graded.xMax = static_cast<float>(rows.back().line.x) + 1;
    // Levels 1 to 50 span 51 and get a tick every 5; levels 1 to 100 span 101 and get one every
    // 10.
    graded.xTick = graded.xMax - graded.xMin > 60 ? 10 : 5;
    graded.yMin = 0;
    graded.yMax = 100;
    graded.yTick = 25;
    // Grows by 12 per level within fixed limits: 200 levels give 2700, while 100 levels would give
    // 1500 and are raised to 2000.
    graded.width = std::max(2000, std::min(4000, static_cast<int>(rows.size()) * 12 + 300));
    // Copied once the axes and the width are set, so a level stands at the same x in both panels.
    // Settings made on `graded` after this line do not reach the second panel.
    PlotLayout greedy = graded;
    greedy.title.clear();
    greedy.yLabel = "the greedy bot with random taps: plays won (%)";
    greedy.height = 640;
    const engine::Color gradedColours[] = {{0.58f, 0.4f, 0.74f, 1},
                                           {0.95f, 0.55f, 0.1f, 1},
                                           {0.12f, 0.47f, 0.71f, 1},
                                           {0.2f, 0.63f, 0.17f, 1}},
                        greedyColours[] = {
                            {0.35f, 0.35f, 0.38f, 1}, {0.09f, 0.65f, 0.7f, 1}, {0.8f, 0.5f, 0.6f, 1}};
    // A measured player that FindPlayer knows by name goes to the graded panel, any other to the
    // greedy one. Both lists keep the table's order, which also decides the colours.
    std::vector<size_t> gradedKinds, greedyKinds;
    for (size_t k : Measured())
        (nGame::nTools::FindPlayer(PlayerKinds()[k].name) ? gradedKinds : greedyKinds).push_back(k);
    const auto add = [&rows](PlotLayout& panel, const std::vector<size_t>& kinds,
                             const engine::Color* colours, size_t colourCount, float width) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            const PlayerKind& kind = PlayerKinds()[kinds[i]];
            PlotSeries series;
            series.name = kind.name + " (" + kind.legend + ")";
            // Wraps around, so a player beyond the end of the palette reuses a colour instead of
            // reading past the array.
            series.colour = colours[i % colourCount];
            series.width = width;
            // Spreads the interval bars of one level around its x so they do not cover each other:
            // four players get -0.3, -0.1, 0.1 and 0.3. The points themselves are not shifted.
            series.spanShift = (static_cast<float>(i) - static_cast<float>(kinds.size() - 1) / 2) * 0.2f;
            for (const Row& r : rows) {
                const auto [lo, hi] = WilsonInterval(r.measure.wins[kinds[i]], r.measure.plays[kinds[i]]);
                series.points.push_back(
                    {static_cast<float>(r.line.x), static_cast<float>(r.measure.WinRate(kinds[i]) * 100)});
                // Points and spans are added in step, so the span at an index belongs to the point
                // at that index.
                series.spans.push_back({static_cast<float>(lo * 100), static_cast<float>(hi * 100)});
            }
            panel.series.push_back(std::move(series));
        }
    };
    add(graded, gradedKinds, gradedColours, std::size(gradedColours), 3);
    add(greedy, greedyKinds, greedyColours, std::size(greedyColours), 1.5f);
    // The hard levels' dots sit on the first graded player's line (the matcher's: the one they are made
    // to beat).
    const std::vector<size_t>& dotted = gradedKinds.empty() ? greedyKinds : gradedKinds;
    const engine::Color hard(0.85f, 0.15f, 0.15f, 1), hardBand(1, 0.86f, 0.86f, 1);
    for (const Row& r : rows)
        if (r.line.hard) {
            // The band goes into both panels so a hard level can be followed from one to the
            // other; the dot goes into the graded panel alone.
            const float x = static_cast<float>(r.line.x);
            for (PlotLayout* panel : {&graded, &greedy}) panel->marks.push_back({x, hardBand, "", true});
            if (!dotted.empty())
                graded.dots.push_back(
                    {{x, static_cast<float>(r.measure.WinRate(dotted.front()) * 100)}, hard});
        }
    using nGame::nTools::Feature;
    const std::pair<Feature, const char*> firsts[] = {{Feature::Star, "flower screws"},
                                                      {Feature::Rope, "ropes"},
                                                      {Feature::Ice, "ice"},
                                                      {Feature::Shutter, "shutters"},
                                                      {Feature::Bomb, "bombs"}};
    for (const auto& [f, name] : firsts) {
        // With level files, x is a place in the list, and a first level number would mark an
        // unrelated file.
        if (!byLevel) break;
        const int level = nGame::nTools::LevelCurve::FirstLevelOf(f);
        // A feature that first appears outside the plotted range gets no mark: a plot of levels 20
        // to 30 skips one that starts at level 5.
        if (level >= graded.xMin && level <= graded.xMax)
            graded.marks.push_back(
                {static_cast<float>(level), engine::Color(0.9f, 0.9f, 0.95f, 1), name, true});
    }
    // Has no points of its own; it carries the name and colour that belong to the hard levels'
    // dots. It has to be added before `graded` is moved into the list below.
    graded.series.push_back({"hard level", hard, {}, 3, {}});
    std::vector<PlotLayout> panels{std::move(graded)};
    if (!greedyKinds.empty()) panels.push_back(std::move(greedy));
    return WritePlot(panels, assetsDir, file, error);
}

// WriteTable looks for these two texts exactly as they stand, so changing one here also means
// changing it in the markdown files that hold it.
const char* kTableStart = "<!-- launch-set table: made by pinfall difficulty --table -->";
const char* kTableEnd = "<!-- end of the launch-set table -->";

// Replaces what lies between the two markers and keeps the rest of the document as it was read.
// The start marker is written anew with the table, and the end marker is kept as the start of the
// remaining text, so the next run finds the pair again.
bool WriteTable(const std::vector<Row>& rows, const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t start = doc.find(kTableStart), end = doc.find(kTableEnd);
    // Refuses to write unless the file opened and both markers were found in order; otherwise the
    // cut below would have no valid bounds.
    if (!in || start == std::string::npos || end == std::string::npos || end < start) {
        error = file.string() + ": no launch-set table markers (" + kTableStart + " ... " + kTableEnd + ")";
        return false;
    }
    // One list serves the heading and the cells, so the rates in a cell such as "90 / 75 / 40"
    // follow the order of the names above them.
    const auto measured = Measured();
    std::string names;
    for (size_t k : measured) names += (names.empty() ? "" : " / ") + PlayerKinds()[k].name;
    std::ostringstream table;
    table << kTableStart << "\n\n| level | screws | colours | layers | blockers | won: " << names
          << " (%) | fill | hard |\n"
          << "|---:|---:|---:|---:|---|---|---:|:---:|\n";
    for (const Row& r : rows) {
        const LevelFacts& f = r.line.facts;
        table << "| " << r.line.label << " | " << f.screws << " | " << f.colours << " | " << f.layers << " | "
              << Blockers(f) << " | ";
        for (size_t i = 0; i < measured.size(); ++i)
            table << (i ? " / " : "") << Percent(r.measure.WinRate(measured[i]));
        table << " | " << Fixed(r.measure.fill, 1) << " | " << (r.line.hard ? "hard" : "") << " |\n";
    }
    table << "\n";
    return WriteWhole(file.string(), doc.substr(0, start) + table.str() + doc.substr(end), error);
}

// Sorts its own copy, because Report goes through its rows in level order afterwards. The sort is
// stable, so levels with equal scores stay in that order.
void PrintExtremes(std::vector<Row> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.measure.Score() < b.measure.Score(); });
    auto print = [](const char* title, const std::vector<const Row*>& list) {
        std::cout << title << "\n";
        for (const Row* r : list) {
            std::cout << "  level " << r->line.label << ":";
            for (size_t k : Measured())
                std::cout << " " << PlayerKinds()[k].name << " " << Percent(r->measure.WinRate(k)) << "%";
            std::cout << (r->line.hard ? " (hard)" : "") << "\n";
        }
    };
    // These point into the sorted copy, so `rows` must not be reordered or resized from here on.
    std::vector<const Row*> easiest, hardest;
    for (size_t i = 0; i < rows.size() && i < 10; ++i) easiest.push_back(&rows[i]);
    // Walks back from the end, hardest first. Below 20 levels the lists overlap: with 12, the
    // levels ranked 3 to 10 appear in both.
    for (size_t i = 0; i < rows.size() && i < 10; ++i) hardest.push_back(&rows[rows.size() - 1 - i]);
    print("easiest levels:", easiest);
    print("hardest levels:", hardest);
}

// The levels of the run and their level lines; false (with the message printed) on a bad argument or
// a level that cannot be read.
bool CollectLevels(const DifficultyOptions& d, const fs::path& assetsDir, std::vector<MeasuredLevel>& levels,
                   std::vector<LevelLine>& lines) {
    // Loads and hashes one level, then appends to `levels` and `lines` together, so an index means
    // the same level in both. On failure it prints the reason and appends nothing, but levels
    // added earlier stay in the vectors.
    auto add = [&](int x, const std::string& label, const fs::path& file, LevelRun run) -> bool {
        nGame::nGameComponent::nLevel::LevelRecord record;
        std::string error;
        MeasuredLevel level{std::move(run), x, 0};
        // The hash is taken while the run still names its file. Once the level is held in memory,
        // HashLevel would hash its written text instead, and the seeds could differ from those of
        // the file's bytes.
        if (!nGame::nGameComponent::nLevel::LoadLevelFile(file, record, error) ||
            !HashLevel(level.run, level.hash, error)) {
            std::cerr << "pinfall difficulty: " << error << "\n";
            return false;
        }
        // Read once for all its plays, as each play's start would read it; a file that fails the
        // game's own checks stays a file, so each of its plays fails as it always did.
        auto checked = std::make_shared<nGame::nGameComponent::nLevel::LevelRecord>();
        if (level.run.play.levelFile &&
            nGame::ReadLevelFile(*level.run.play.levelFile, assetsDir, *checked, error)) {
            // The pointer is shared, so copies of the run refer to one record instead of holding
            // the level again.
            level.run.play.levelRecord = std::move(checked);
            level.run.play.levelFile.reset();
        }
        LevelLine line;
        line.x = x;
        line.label = label;
        line.hash = level.hash;
        line.plays = d.plays;
        line.byLevel = d.files.empty();
        // Facts and the hard flag come from the plain load above, so they are there even for a
        // level that fails the game's own checks.
        line.facts = nGame::nGameComponent::nLevel::FactsOf(record);
        line.hard = record.isLevelHard;
        line.build = BuildInfo::Line();
        levels.push_back(std::move(level));
        lines.push_back(std::move(line));
        return true;
    };
    if (!d.files.empty()) {
        int x = 0;
        for (const auto& f : d.files) {
            // The label is the file name without folder or extension. Two files may share a label;
            // their x, counted from 1 in the order given, still tells them apart.
            LevelRun run{fs::path(f).stem().string(), {}};
            run.play.levelFile = f;
            if (!add(++x, run.label, f, run)) return false;
        }
        return true;
    }
    std::vector<int> numbers;
    if (d.levels) {
        LevelRange range;
        std::string error;
        if (!ParseLevelRange(*d.levels, range, error)) {
            // Only the message matters here; the caller sets the exit status.
            Fail(error);
            return false;
        }
        // Both ends are included: 3-5 measures levels 3, 4 and 5.
        for (int n = range.first; n <= range.last; ++n) numbers.push_back(n);
    } else {
        numbers = ShippedLevelNumbers(assetsDir);
    }
    // Stops an empty run here, since Report and WritePng take the first line without checking that
    // there is one.
    if (numbers.empty()) {
        Fail("no levels to measure");
        return false;
    }
    for (int n : numbers) {
        LevelRun run{std::to_string(n), {}};
        run.play.level = n;
        const fs::path file = nGame::LevelFilePath(assetsDir, n);
        // Played from its file, so the play is the one its hash names.
        run.play.levelFile = file.string();
        if (!add(n, run.label, file, run)) return false;
    }
    return true;
}

// The csv, the plot and the table from the levels' lines and their plays; the exit status.
int Report(const DifficultyOptions& d, const std::vector<LevelLine>& lines, std::vector<PlayRecord> plays,
           const fs::path& assetsDir) {
    // Summarise returns its figures in the order of `xs`, which is the order of `lines`, so the
    // loop below can pair them by index.
    std::vector<int> xs;
    for (const LevelLine& l : lines) xs.push_back(l.x);
    const auto measures = Summarise(xs, std::move(plays));
    std::vector<Row> rows;
    for (size_t i = 0; i < lines.size(); ++i) rows.push_back({lines[i], measures[i]});
    std::string error;
    // Stops at the first output that fails, so a csv may already be written when the plot or the
    // table is not. Whether x is a level number, and the plays per player, come from the lines and
    // not from the options, because a merge cannot be given those options.
    if (!WriteCsv(rows, d.csv, error) ||
        !WritePng(rows, lines.front().byLevel, lines.front().plays, assetsDir, d.png, error) ||
        (d.table && !WriteTable(rows, *d.table, error))) {
        std::cerr << "pinfall difficulty: " << error << "\n";
        return 1;
    }
    PrintExtremes(rows);
    // Losses of deterministic players are reported after the files are written, so status 1 can
    // come with complete output.
    int lost = 0;
    for (const Row& r : rows)
        for (size_t k = 0; k < PlayerKinds().size(); ++k)
            if (PlayerKinds()[k].deterministic && r.measure.wins[k] < r.measure.plays[k]) {
                std::cout << "level " << r.line.label << ": the " << PlayerKinds()[k].name
                          << " bot does not win it\n";
                ++lost;
            }
    std::cout << "wrote " << d.csv << " and " << d.png << (d.table ? " and the table in " + *d.table : "")
              << "\n";
    return lost == 0 ? 0 : 1;
}

// Level lines come first, then plays. A shard or part lists all the levels of its run, even those
// it played nothing of.
std::string Lines(const std::vector<LevelLine>& levels, const std::vector<PlayRecord>& plays) {
    std::string out;
    for (const LevelLine& l : levels) out += LevelLineJson(l) + "\n";
    for (const PlayRecord& p : plays) out += PlayLineJson(p) + "\n";
    return out;
}

}  // namespace

// The options write straight into `o` during parsing, so `o` must outlive the parse.
void AddDifficultyCommand(CLI::App& app, Options& o) {
    DifficultyOptions& d = o.tools.difficulty;
    auto* cmd = app.add_subcommand(
        "difficulty", "Measure how hard levels are with simulated players; write a table and a plot");
    auto* levels = cmd->add_option("--levels", d.levels,
                                   "Shipped levels A-B (or one level N); default: every shipped level");
    auto* files = cmd->add_option("files", d.files, "Level files to measure instead")->excludes(levels);
    auto* plays =
        StrictNumbers::AddWhole(cmd, "--plays", d.plays, 1, 1000, "Plays per level and player (default 200)");
    auto* jobs =
        StrictNumbers::AddWhole(cmd, "--jobs", d.jobs, 1, 256, "Plays at a time (default: one per core)");
    auto* csv = cmd->add_option("--csv", d.csv, "The table of results (default docs/difficulty.csv)");
    auto* png = cmd->add_option("--png", d.png, "The plot (default docs/difficulty.png)");
    auto* table = cmd->add_option("--table", d.table,
                                  "Also rewrite the launch-set table of this markdown file (docs/levels.md)");
    auto* shard =
        cmd->add_option("--shard", d.shard,
                        "Play only shard K of N (every Nth play of the run) and write its JSON lines")
            ->type_name("K/N");
    // Takes one value per use and collects repeated uses. Without the limit of one, a list option
    // would also swallow the level files that follow it.
    auto* part = cmd->add_option("--part", d.parts,
                                 "Play only LEVELS/PLAYERS/PLAYS (e.g. 12-15/steady,casual/1-100, * for all; "
                                 "repeatable) and write their JSON lines")
                     ->type_name("LEVELS/PLAYERS/PLAYS")
                     ->expected(1)
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--lines", d.lines,
                    "The plays as JSON lines into this file (- for standard output; the default with "
                    "--shard or --part)")
        ->type_name("FILE");
    auto* merge =
        cmd->add_option("--merge", d.merge,
                        "Sum the JSON lines of these files (from shards) into the csv, plot and table "
                        "instead of playing")
            ->type_name("FILES");
    // A merge takes its levels and plays from the files it reads, so options that choose or run
    // plays would have no effect and are rejected.
    merge->excludes(levels)->excludes(files)->excludes(plays)->excludes(jobs)->excludes(shard)->excludes(
        part);
    // A shard or part ends before any report is made, so naming a report file with it is an error
    // instead of being silently ignored.
    for (auto* out : {csv, png, table}) {
        shard->excludes(out);
        part->excludes(out);
    }
    cmd->callback([&o] { o.command = Command::Difficulty; });
}

int RunDifficulty(const Options& options, const fs::path& assetsDir) {
    const DifficultyOptions& d = options.tools.difficulty;
    std::string error;
    // Merging plays nothing: the lines that were read go through the same Report as a fresh run.
    if (!d.merge.empty()) {
        FarmLines lines;
        if (!ReadFarmLines(d.merge, lines, error)) return Fail(error);
        return Report(d, lines.levels, std::move(lines.plays), assetsDir);
    }
    // Shard and parts are parsed before any level is read, so a mistyped one fails at once and not
    // after long work.
    PlaySelection selection;
    if (d.shard && !ParseShard(*d.shard, selection, error)) return Fail(error);
    for (const std::string& text : d.parts) {
        PlayPart part;
        if (!ParsePart(text, part, error)) return Fail(error);
        selection.parts.push_back(std::move(part));
    }
    std::vector<MeasuredLevel> levels;
    std::vector<LevelLine> lines;
    // CollectLevels has already printed the reason.
    if (!CollectLevels(d, assetsDir, levels, lines)) return 2;
    // Units hold indexes into `levels`, while x is the number a user knows a level by; this list
    // links the two for the selection.
    std::vector<int> xs;
    for (const LevelLine& l : lines) xs.push_back(l.x);
    const auto units = Select(AllPlays(levels.size(), d.plays), xs, selection);
    // Zero or less stands for an option that was not given; the parser accepts 1 to 256.
    const int jobs = d.jobs > 0 ? d.jobs : UsableCores();
    std::vector<PlayRecord> plays;
    if (selection.Whole()) {
        ProgressBar bar(units.size());
        // The count at the last printed line. The next one is due after units / 100 + 1 more
        // plays: 11 for 1000 units, 1 for 50. The last play is printed in any case.
        size_t shown = 0;
        plays = PlayUnits(levels, units, jobs, assetsDir, [&](size_t done) {
            // A line per hundredth of the plays keeps a log short.
            if (done == units.size() || done - shown >= units.size() / 100 + 1) {
                shown = done;
                bar.Step(done, std::to_string(done) + " plays");
            }
        });
        bar.Finish();
    } else {
        plays = PlayUnits(levels, units, jobs, assetsDir);
    }
    // A partial run writes its lines even without --lines, to standard output. A whole run writes
    // them when asked and then still goes on to the report.
    if ((d.lines || !selection.Whole()) && !WriteWhole(d.lines.value_or("-"), Lines(lines, plays), error)) {
        std::cerr << "pinfall difficulty: " << error << "\n";
        return 1;
    }
    // A partial run succeeds once its lines are written, even if a deterministic player lost; that
    // check is made in Report, after a merge.
    if (!selection.Whole()) return 0;
    return Report(d, lines, std::move(plays), assetsDir);
}

}  // namespace pinfall
