#include "game/component/GameColorConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Log.h"

namespace nGame::nGameComponent {

namespace {
std::filesystem::path gSource;
engine::Logger* gLog = nullptr;
std::optional<std::vector<GameColorConfig>> gAll;

engine::Color ReadColor(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a colour must be [r, g, b, a]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
}  // namespace

void GameColorConfig::SetSource(std::filesystem::path file, engine::Logger* log) {
    gSource = std::move(file);
    gLog = log;
}

void GameColorConfig::Init() {
    if (gAll) return;
    gAll.emplace();
    // The logger belongs to the world that asked first; it is only needed for this one load.
    struct ForgetLog {
        ~ForgetLog() { gLog = nullptr; }
    } forget;
    std::ifstream in(gSource);
    if (!in) {
        if (gLog) gLog->UserError("GameColorConfig: cannot read " + gSource.string());
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(in);
        for (const auto& c : doc.at("colors")) {
            GameColorConfig cfg;
            const auto type = ParseColor(c.at("type").get<std::string>());
            if (!type) throw std::runtime_error("unknown colour " + c.at("type").dump());
            cfg.type = *type;
            cfg.colorScrew = ReadColor(c.at("colorScrew"));
            cfg.colorPanel = ReadColor(c.at("colorPanel"));
            cfg.colorBox1 = ReadColor(c.at("colorBox1"));
            cfg.colorBox2 = ReadColor(c.at("colorBox2"));
            cfg.colorBox3 = ReadColor(c.at("colorBox3"));
            cfg.colorScrewPattern = ReadColor(c.at("colorScrewPattern"));
            gAll->push_back(cfg);
        }
    } catch (const std::exception& e) {
        gAll->clear();
        if (gLog) gLog->UserError("GameColorConfig: " + gSource.string() + ": " + e.what());
    }
}

const GameColorConfig* GameColorConfig::GetConfig(eColorType type) {
    Init();
    for (const auto& c : *gAll)
        if (c.type == type) return &c;
    return nullptr;
}

const std::vector<GameColorConfig>& GameColorConfig::All() {
    Init();
    return *gAll;
}

}  // namespace nGame::nGameComponent
