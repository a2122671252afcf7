#pragma once
// The numbers of the shipped "level N.json" files, sorted, and the sample of them that the slow tests play.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

inline std::vector<int> ShippedLevelNumbers() {
    std::vector<int> out;
    const std::regex name(R"(level ([1-9][0-9]*)\.json)");
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(PINFALL_ASSETS_DIR) / "levels", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Levels 1 to 12 and every 25th level after them: what the tests that play many games per level play,
// so CI stays short however many levels ship.
inline std::vector<int> SampledLevelNumbers() {
    std::vector<int> out;
    for (int n : ShippedLevelNumbers())
        if (n <= 12 || n % 25 == 0) out.push_back(n);
    return out;
}

// The sanitizer build runs about ten times slower: there the tests that play every level play the sample.
inline std::vector<int> LevelsToPlayEach() {
#if defined(__SANITIZE_ADDRESS__)
    return SampledLevelNumbers();
#else
    return ShippedLevelNumbers();
#endif
}
