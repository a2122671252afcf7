#include "app/WindowPlacement.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/FileBytes.h"
#include "engine/json/JsonReader.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFile = "window.json";
constexpr int kTitleBar = 48;  // title bar and a margin, so the whole window shows
constexpr int kMinWidth = 180, kMinHeight = 320, kMaxSide = 8000;
}  // namespace

WindowPlacement DefaultPlacement(int usableHeight) {
    // 9:16 in steps of 16 x 9 pixels keeps the ratio exact.
    const int steps = std::clamp((usableHeight - kTitleBar) / 16, kMinHeight / 16, 60);
    return {steps * 9, steps * 16, false};
}

bool LoadPlacement(const fs::path& dataDir, WindowPlacement& out, std::string& error) {
    const fs::path file = dataDir / kFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    // A hand-edited or damaged file: bounded like every JSON file the game reads.
    const auto j = engine::JsonReader::ParseFile<nlohmann::json>(file, {4096, 4}, error);
    if (!j) {
        error = file.string() + ": " + error;
        return false;
    }
    auto side = [&](const char* key, int& v) {
        const auto it = j->find(key);
        if (it == j->end() || !it->is_number_integer()) return false;
        const long long n = it->get<long long>();
        if (n < 0 || n > kMaxSide) return false;
        v = static_cast<int>(n);
        return true;
    };
    WindowPlacement p;
    const auto full = j->is_object() ? j->find("fullscreen") : j->end();
    if (!j->is_object() || !side("width", p.width) || !side("height", p.height) ||
        (full != j->end() && !full->is_boolean())) {
        error = file.string() + ": expected {\"width\": W, \"height\": H, \"fullscreen\": true|false}";
        return false;
    }
    p.fullscreen = full != j->end() && full->get<bool>();
    if (p.width < kMinWidth || p.height < kMinHeight) {
        error = file.string() + ": the size " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                " is not a window size";
        return false;
    }
    out = p;
    return true;
}

bool SavePlacement(const fs::path& dataDir, const WindowPlacement& p, std::string& error) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const fs::path file = dataDir / kFile;
    const std::string text =
        nlohmann::json{{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}}.dump() + "\n";
    // Written aside and moved over, so a crash mid-write never leaves half a file.
    std::string why;
    if (!engine::FileBytes::WriteWhole(file, text, why)) {
        error = "cannot write " + file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace pinfall
