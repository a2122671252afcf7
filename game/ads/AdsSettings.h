#pragma once
// The ad identifiers of this build, read from config/sdk-settings.json at start. Each value is checked
// for its form; a value of the wrong form is left empty with a message naming the setting (values are
// never written to the log).
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"

namespace nGame::nAds {

struct AdsSettings {
    std::string MediationSdkKey;                 // 86 letters, digits, '-' or '_'
    std::string InterstitialAdUnitId;            // 16 lower-case hex digits
    std::string RewardedAdUnitId;                // 16 lower-case hex digits
    std::string BannerAdUnitId;                  // 16 lower-case hex digits
    std::string AMAZON_APP_ID;                   // UUID, 8-4-4-4-12 hex
    std::string AMAZON_VIDEO_INTER_SLOT_ID;      // UUID
    std::string AMAZON_VIDEO_REWARDED_SLOT_ID;   // UUID
    std::string AMAZON_BANNER_SLOT_ID;           // UUID
    std::array<std::string, 3> IdsAdmobBidding;  // "ca-app-pub-<16 digits>/<10 digits>"

    static AdsSettings FromJson(const nlohmann::json& j, std::vector<std::string>& errors);

    static bool IsSdkKey(const std::string& s);
    static bool IsAdUnitId(const std::string& s);
    static bool IsUuid(const std::string& s);
    static bool IsAdmobUnitId(const std::string& s);
};

// The settings file is small and flat; anything beyond these bounds is not one.
inline constexpr engine::JsonLimits kSettingsLimits{256u << 10, 8};

// Reads the whole settings file. On a file that is missing, a folder, unreadable, too large, empty, too
// deeply nested, not JSON, not an object, or holding a number too large to read, returns an empty object
// and adds why to `errors` (a phrase to follow the file's name, e.g. "is empty"). Never throws.
nlohmann::json ReadSdkSettingsFile(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace nGame::nAds
