#pragma once
// The numbers of the shipped "level N.json" files, sorted.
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
