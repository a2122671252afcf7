// Any bytes as config/sdk-settings.json: read the way the game reads it at start, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/sdk/sim/SimSettings.h"
#include "game/ads/AdsSettings.h"
#include "game/tracker/AdjustEvents.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = engine::JsonReader::Parse<nlohmann::json>(text, nGame::nAds::kSettingsLimits, error);
    if (!file) {
        FuzzCheck(error.size() < 1000 && Printable(error), "a refusal is one short readable line");
        return 0;
    }
    if (!file->is_object()) return 0;
    std::vector<std::string> errors;
    nGame::nAds::AdsSettings::FromJson(*file, errors);
    Analytics::AdjustEvents::FromJson(
        file->contains("AdjustEvents") ? (*file)["AdjustEvents"] : nlohmann::json(), errors);
    // The "simulation" object: each entry as the text of its value, as the game applies it.
    engine::sdk::SimSettings sim;
    if (file->contains("simulation") && (*file)["simulation"].is_object())
        for (const auto& [key, value] : (*file)["simulation"].items()) {
            const std::string v = value.is_string()
                                      ? value.get<std::string>()
                                      : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            sim.Apply(key, v, error);
        }
    return 0;
}
