#pragma once
// What the command line asked of the designer's tools: edit, validate and screenshots.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pinfall {

struct EditOptions {
    std::string file;
    std::string command;
    std::vector<std::string> args;
    std::optional<uint64_t> seed;  // none: a fresh seed, printed so the run can be repeated
    bool dryRun = false;
};

struct ValidateOptions {
    std::optional<std::string> levels;  // "A-B" or "N"; none and no files: every shipped level
    std::vector<std::string> files;
    int jobs = 0;  // 0: one per core
    std::string bot = "planner";
    bool json = false;
    double maxSeconds = 600;
    uint64_t seed = 1;
};

struct ScreenshotsOptions {
    std::optional<std::string> levels;  // none and no files: every shipped level
    std::vector<std::string> files;
    std::string out;
    uint64_t seed = 1;
    std::optional<std::string> sheet;  // also a contact sheet of them all into this PNG
    int columns = 10;
};

struct GenerateOptions {
    std::optional<int> level;           // one level into `out` (a file)
    std::optional<std::string> levels;  // "A-B": a run of levels into `out` (a folder), "level N.json" each
    uint64_t seed = 1;
    std::optional<double> difficulty;  // 0 to 1; none: the level curve's
    std::string out;
    int jobs = 0;  // levels made at a time; 0: one per core
    bool verbose = false;
    bool arrange = false;  // --levels: order each run by measured difficulty, its last level hard
    int plays = 12;        // plays per skill when arranging
};

struct DifficultyOptions {
    std::optional<std::string> levels;  // none and no files: every shipped level
    std::vector<std::string> files;
    int plays = 16;  // per skill
    int jobs = 0;
    std::string csv = "docs/difficulty.csv";
    std::string png = "docs/difficulty.png";
    std::optional<std::string> table;  // a markdown file whose launch-set table is rewritten
};

struct SolveOptions {
    std::string target;  // a level number or a level file
    int depth = 3;       // the deepest lookahead tried before the whole-line search
    double budget = 60;  // wall seconds for the whole search
    std::optional<std::string> scriptOut;
    uint64_t seed = 1;
};

struct ToolOptions {
    EditOptions edit;
    ValidateOptions validate;
    ScreenshotsOptions screenshots;
    GenerateOptions generate;
    DifficultyOptions difficulty;
    SolveOptions solve;
};

struct LevelRange {
    int first = 1, last = 1;
};
// "A-B" (A <= B) or "N", level numbers from 1. False with the reason in error.
bool ParseLevelRange(const std::string& text, LevelRange& out, std::string& error);
// The numbers of the "level N.json" files in the assets' levels folder, sorted.
std::vector<int> ShippedLevelNumbers(const std::filesystem::path& assetsDir);

}  // namespace pinfall
