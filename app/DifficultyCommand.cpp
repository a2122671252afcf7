#include "app/DifficultyCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Difficulty.h"
#include "app/Plot.h"
#include "app/ProgressBar.h"
#include "app/StrictNumbers.h"
#include "engine/io/FileBytes.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelFile.h"
#include "game/tools/LevelCurve.h"

namespace pinfall {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::LevelFacts;

namespace {

int Fail(const std::string& message) {
    std::cerr << "pinfall difficulty: " << message << "\n";
    return 2;
}

struct Row {
    int x = 0;  // the level number, or the file's place in the list
    std::string label;
    LevelFacts facts;
    bool hard = false;
    LevelMeasure measure;
};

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

bool WriteCsv(const std::vector<Row>& rows, const fs::path& file, std::string& error) {
    std::ostringstream out;
    out << "level,screws,colours,layers,flower,ropes,ice,shutters,bombs,hard,greedy";
    for (const Skill& s : kSkills) out << ",win_" << s.name;
    out << ",fill,parked,difficulty\n";
    for (const Row& r : rows) {
        const LevelFacts& f = r.facts;
        out << r.label << "," << f.screws << "," << f.colours << "," << f.layers << "," << f.flower << ","
            << f.ropes << "," << f.ice << "," << f.shutters << "," << f.bombs << "," << (r.hard ? 1 : 0)
            << "," << (r.measure.greedyWon ? "win" : "lose");
        for (double w : r.measure.winRate) out << "," << Fixed(w, 3);
        out << "," << Fixed(r.measure.fill, 2) << "," << Fixed(r.measure.parked, 1) << ","
            << Fixed(r.measure.Score(), 3) << "\n";
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string why;
    if (!engine::FileBytes::WriteWhole(file, out.str(), why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

// byLevel: x is the level number, so the blockers' first levels can be marked.
bool WritePng(const std::vector<Row>& rows, bool byLevel, int plays, const fs::path& assetsDir,
              const fs::path& file, std::string& error) {
    PlotLayout layout;
    layout.title = "Pinfall: how often simulated players win each level";
    layout.xLabel = byLevel ? "level" : "level file, in the order given";
    layout.yLabel = "plays won (%), " + std::to_string(plays) + " plays per level and player";
    layout.xMin = static_cast<float>(rows.front().x) - 1;
    layout.xMax = static_cast<float>(rows.back().x) + 1;
    layout.xTick = layout.xMax - layout.xMin > 60 ? 10 : 5;
    layout.yMin = 0;
    layout.yMax = 100;
    layout.yTick = 25;
    layout.width = std::max(2000, std::min(4000, static_cast<int>(rows.size()) * 12 + 300));
    const engine::Color colours[] = {
        {0.12f, 0.47f, 0.71f, 1}, {0.2f, 0.63f, 0.17f, 1}, {0.95f, 0.55f, 0.1f, 1}};
    for (size_t s = 0; s < kSkills.size(); ++s) {
        PlotSeries series;
        series.name = std::string(kSkills[s].name) + " (" + Percent(kSkills[s].noise) + "% random taps)";
        series.colour = colours[s];
        for (const Row& r : rows)
            series.points.push_back(
                {static_cast<float>(r.x), static_cast<float>(r.measure.winRate[s] * 100)});
        layout.series.push_back(std::move(series));
    }
    const engine::Color hard(0.85f, 0.15f, 0.15f, 1);
    for (const Row& r : rows)
        if (r.hard) {
            layout.marks.push_back({static_cast<float>(r.x), engine::Color(1, 0.86f, 0.86f, 1), "", true});
            layout.dots.push_back(
                {{static_cast<float>(r.x), static_cast<float>(r.measure.winRate[1] * 100)}, hard});
        }
    using nGame::nTools::Feature;
    const std::pair<Feature, const char*> firsts[] = {{Feature::Star, "flower screws"},
                                                      {Feature::Rope, "ropes"},
                                                      {Feature::Ice, "ice"},
                                                      {Feature::Shutter, "shutters"},
                                                      {Feature::Bomb, "bombs"}};
    for (const auto& [f, name] : firsts) {
        if (!byLevel) break;
        const int level = nGame::nTools::LevelCurve::FirstLevelOf(f);
        if (level >= layout.xMin && level <= layout.xMax)
            layout.marks.push_back(
                {static_cast<float>(level), engine::Color(0.9f, 0.9f, 0.95f, 1), name, true});
    }
    layout.series.push_back({"hard level", hard, {}, 3});
    return WritePlot(layout, assetsDir, file, error);
}

const char* kTableStart = "<!-- launch-set table: made by pinfall difficulty --table -->";
const char* kTableEnd = "<!-- end of the launch-set table -->";

bool WriteTable(const std::vector<Row>& rows, const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t start = doc.find(kTableStart), end = doc.find(kTableEnd);
    if (!in || start == std::string::npos || end == std::string::npos || end < start) {
        error = file.string() + ": no launch-set table markers (" + kTableStart + " ... " + kTableEnd + ")";
        return false;
    }
    std::ostringstream table;
    table << kTableStart
          << "\n\n| level | screws | colours | layers | blockers | won: steady / casual / hasty (%) | fill | "
             "hard |\n"
          << "|---:|---:|---:|---:|---|---|---:|:---:|\n";
    for (const Row& r : rows) {
        table << "| " << r.label << " | " << r.facts.screws << " | " << r.facts.colours << " | "
              << r.facts.layers << " | " << Blockers(r.facts) << " | ";
        for (size_t s = 0; s < kSkills.size(); ++s)
            table << (s ? " / " : "") << Percent(r.measure.winRate[s]);
        table << " | " << Fixed(r.measure.fill, 1) << " | " << (r.hard ? "hard" : "") << " |\n";
    }
    table << "\n";
    const std::string updated = doc.substr(0, start) + table.str() + doc.substr(end);
    std::string why;
    if (!engine::FileBytes::WriteWhole(file, updated, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

void PrintExtremes(std::vector<Row> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.measure.Score() < b.measure.Score(); });
    auto print = [](const char* title, const std::vector<const Row*>& list) {
        std::cout << title << "\n";
        for (const Row* r : list) {
            std::cout << "  level " << r->label << ":";
            for (size_t s = 0; s < kSkills.size(); ++s)
                std::cout << " " << kSkills[s].name << " " << Percent(r->measure.winRate[s]) << "%";
            std::cout << (r->hard ? " (hard)" : "") << "\n";
        }
    };
    std::vector<const Row*> easiest, hardest;
    for (size_t i = 0; i < rows.size() && i < 10; ++i) easiest.push_back(&rows[i]);
    for (size_t i = 0; i < rows.size() && i < 10; ++i) hardest.push_back(&rows[rows.size() - 1 - i]);
    print("easiest levels:", easiest);
    print("hardest levels:", hardest);
}

}  // namespace

void AddDifficultyCommand(CLI::App& app, Options& o) {
    DifficultyOptions& d = o.tools.difficulty;
    auto* cmd = app.add_subcommand(
        "difficulty", "Measure how hard levels are with simulated players; write a table and a plot");
    auto* levels = cmd->add_option("--levels", d.levels,
                                   "Shipped levels A-B (or one level N); default: every shipped level");
    cmd->add_option("files", d.files, "Level files to measure instead")->excludes(levels);
    StrictNumbers::AddWhole(cmd, "--plays", d.plays, 1, 1000, "Plays per level and skill (default 16)");
    StrictNumbers::AddWhole(cmd, "--jobs", d.jobs, 1, 256, "Plays at a time (default: one per core)");
    cmd->add_option("--csv", d.csv, "The table of results (default docs/difficulty.csv)");
    cmd->add_option("--png", d.png, "The plot (default docs/difficulty.png)");
    cmd->add_option("--table", d.table,
                    "Also rewrite the launch-set table of this markdown file (docs/levels.md)");
    cmd->callback([&o] { o.command = Command::Difficulty; });
}

int RunDifficulty(const Options& options, const fs::path& assetsDir) {
    const DifficultyOptions& d = options.tools.difficulty;
    std::vector<LevelRun> runs;
    std::vector<Row> rows;
    auto add = [&](int x, const std::string& label, const fs::path& file, LevelRun run) -> bool {
        Row row;
        row.x = x;
        row.label = label;
        nGame::nGameComponent::nLevel::LevelRecord record;
        std::string error;
        if (!nGame::nGameComponent::nLevel::LoadLevelFile(file, record, error)) {
            std::cerr << "pinfall difficulty: " << error << "\n";
            return false;
        }
        row.facts = nGame::nGameComponent::nLevel::FactsOf(record);
        row.hard = record.isLevelHard;
        rows.push_back(std::move(row));
        runs.push_back(std::move(run));
        return true;
    };
    if (!d.files.empty()) {
        int x = 0;
        for (const auto& f : d.files) {
            LevelRun run{fs::path(f).stem().string(), {}};
            run.play.levelFile = f;
            if (!add(++x, run.label, f, run)) return 2;
        }
    } else {
        std::vector<int> numbers;
        if (d.levels) {
            LevelRange range;
            std::string error;
            if (!ParseLevelRange(*d.levels, range, error)) return Fail(error);
            for (int n = range.first; n <= range.last; ++n) numbers.push_back(n);
        } else {
            numbers = ShippedLevelNumbers(assetsDir);
        }
        if (numbers.empty()) return Fail("no levels to measure");
        for (int n : numbers) {
            LevelRun run{std::to_string(n), {}};
            run.play.level = n;
            if (!add(n, run.label, nGame::LevelFilePath(assetsDir, n), run)) return 2;
        }
    }
    const int jobs = d.jobs > 0 ? d.jobs : UsableCores();
    const size_t total = runs.size() * (1 + kSkills.size() * static_cast<size_t>(d.plays));
    ProgressBar bar(total);
    size_t shown = 0;
    const auto measures = MeasureLevels(runs, d.plays, jobs, assetsDir, [&](size_t done, size_t) {
        // One line per level's worth of plays keeps a log short.
        if (done == total || done - shown >= total / 100 + 1) {
            shown = done;
            bar.Step(done, std::to_string(done) + " plays");
        }
    });
    bar.Finish();
    for (size_t i = 0; i < rows.size(); ++i) rows[i].measure = measures[i];
    std::string error;
    if (!WriteCsv(rows, d.csv, error) || !WritePng(rows, d.files.empty(), d.plays, assetsDir, d.png, error) ||
        (d.table && !WriteTable(rows, *d.table, error))) {
        std::cerr << "pinfall difficulty: " << error << "\n";
        return 1;
    }
    PrintExtremes(rows);
    int lost = 0;
    for (const Row& r : rows)
        if (!r.measure.greedyWon) {
            std::cout << "level " << r.label << ": the greedy bot does not win it\n";
            ++lost;
        }
    std::cout << "wrote " << d.csv << " and " << d.png << (d.table ? " and the table in " + *d.table : "")
              << "\n";
    return lost == 0 ? 0 : 1;
}

}  // namespace pinfall
