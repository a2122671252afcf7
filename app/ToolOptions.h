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
    std::string bot = "greedy";
    bool json = false;
    double maxSeconds = 600;
    uint64_t seed = 1;
};

struct ScreenshotsOptions {
    std::optional<std::string> levels;  // none and no files: every shipped level
    std::vector<std::string> files;
    std::string out;
    uint64_t seed = 1;
};

struct ToolOptions {
    EditOptions edit;
    ValidateOptions validate;
    ScreenshotsOptions screenshots;
};

struct LevelRange {
    int first = 1, last = 1;
};
// "A-B" (A <= B) or "N", level numbers from 1. False with the reason in error.
bool ParseLevelRange(const std::string& text, LevelRange& out, std::string& error);
// The numbers of the "level N.json" files in the assets' levels folder, sorted.
std::vector<int> ShippedLevelNumbers(const std::filesystem::path& assetsDir);

}  // namespace pinfall
