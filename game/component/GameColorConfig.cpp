/*
 * Turns the colour file into a list of entries and keeps that list per world. Lookups go through
 * Init, which reads the file on first use and stores whatever came out, so callers need no set-up
 * call. Good readings are also kept across worlds and found again by the file's bytes, which
 * spares a second world the parsing.
 */
#include "game/component/GameColorConfig.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/io/FileBytes.h"
#include "engine/io/KeptReading.h"
#include "engine/json/JsonReader.h"

namespace nGame::nGameComponent {

namespace {
// Unset means not read yet, while an empty list can mean a failed read. Keeping the two apart
// stops a broken file from being read and logged again on each lookup.
struct Loaded {
    std::optional<std::vector<GameColorConfig>> all;
};

engine::Color ReadColor(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a colour must be [r, g, b, a]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

std::vector<GameColorConfig> Read(engine::World& world) {
    std::vector<GameColorConfig> all;
    const auto source = world.GetAssetsDir() / "art" / "colors.json";
    constexpr engine::JsonLimits kLimits{1u << 20, 16};
    std::string bytes, why;
    if (!engine::FileBytes::Read(source, kLimits.maxBytes, bytes, why)) {
        world.GetLog().UserError("GameColorConfig: cannot read " + source.string() + ": " + why);
        return all;
    }
    // Shared by all worlds in the process. The key is the content and not the path, so an edited
    // file is parsed afresh for the next world.
    static engine::KeptReading<std::vector<GameColorConfig>> kept;
    if (auto again = kept.Find(bytes)) return std::move(*again);
    const auto parsed = engine::JsonReader::Parse<nlohmann::json>(bytes, kLimits, why);
    if (!parsed) {
        world.GetLog().UserError("GameColorConfig: cannot read " + source.string() + ": " + why);
        return all;
    }
    try {
        const auto& doc = *parsed;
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
            cfg.symbol = c.value("symbol", std::string());
            all.push_back(cfg);
        }
    } catch (const std::exception& e) {
        // One bad entry drops the good ones before it too, and the return skips Keep, so a partial
        // list is neither used nor remembered.
        world.GetLog().UserError("GameColorConfig: " + source.string() + ": " + e.what());
        return {};
    }
    kept.Keep(std::move(bytes), all);
    return all;
}
}  // namespace

void GameColorConfig::Init(engine::World& world) {
    Loaded& slot = world.Slot<Loaded>();
    if (!slot.all) slot.all = Read(world);
}

const GameColorConfig* GameColorConfig::GetConfig(engine::World& world, eColorType type) {
    for (const auto& c : All(world))
        if (c.type == type) return &c;
    return nullptr;
}

const std::vector<GameColorConfig>& GameColorConfig::All(engine::World& world) {
    Init(world);
    return *world.Slot<Loaded>().all;
}

}  // namespace nGame::nGameComponent
