#include "game/ads/AdsSettings.h"

#include <fstream>
#include <regex>

#include "engine/json/JsonReader.h"

namespace nGame::nAds {

bool AdsSettings::IsSdkKey(const std::string& s) {
    static const std::regex re("[A-Za-z0-9_-]{86}");
    return std::regex_match(s, re);
}

bool AdsSettings::IsAdUnitId(const std::string& s) {
    static const std::regex re("[0-9a-f]{16}");
    return std::regex_match(s, re);
}

bool AdsSettings::IsUuid(const std::string& s) {
    static const std::regex re("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
    return std::regex_match(s, re);
}

bool AdsSettings::IsAdmobUnitId(const std::string& s) {
    static const std::regex re("ca-app-pub-[0-9]{16}/[0-9]{10}");
    return std::regex_match(s, re);
}

namespace {
void Read(const nlohmann::json& j, const char* key, bool (*valid)(const std::string&), const char* form,
          std::string& out, std::vector<std::string>& errors) {
    if (!j.contains(key)) {
        errors.push_back(std::string("\"") + key + "\" is missing");
        return;
    }
    const auto& v = j[key];
    if (!v.is_string() || !valid(v.get<std::string>())) {
        errors.push_back(std::string("\"") + key + "\" must be " + form);
        return;
    }
    out = v.get<std::string>();
}
}  // namespace

AdsSettings AdsSettings::FromJson(const nlohmann::json& j, std::vector<std::string>& errors) {
    AdsSettings s;
    if (!j.is_object()) return s;
    constexpr const char* kUnit = "16 lower-case hex digits";
    constexpr const char* kUuid = "a UUID (8-4-4-4-12 hex digits)";
    Read(j, "MediationSdkKey", IsSdkKey, "86 letters, digits, '-' or '_'", s.MediationSdkKey, errors);
    Read(j, "InterstitialAdUnitId", IsAdUnitId, kUnit, s.InterstitialAdUnitId, errors);
    Read(j, "RewardedAdUnitId", IsAdUnitId, kUnit, s.RewardedAdUnitId, errors);
    Read(j, "BannerAdUnitId", IsAdUnitId, kUnit, s.BannerAdUnitId, errors);
    Read(j, "AMAZON_APP_ID", IsUuid, kUuid, s.AMAZON_APP_ID, errors);
    Read(j, "AMAZON_VIDEO_INTER_SLOT_ID", IsUuid, kUuid, s.AMAZON_VIDEO_INTER_SLOT_ID, errors);
    Read(j, "AMAZON_VIDEO_REWARDED_SLOT_ID", IsUuid, kUuid, s.AMAZON_VIDEO_REWARDED_SLOT_ID, errors);
    Read(j, "AMAZON_BANNER_SLOT_ID", IsUuid, kUuid, s.AMAZON_BANNER_SLOT_ID, errors);
    const auto ids = j.contains("IdsAdmobBidding") ? j["IdsAdmobBidding"] : nlohmann::json();
    if (!ids.is_array() || ids.size() != 3) {
        errors.push_back("\"IdsAdmobBidding\" must be a list of three ad-unit ids");
    } else {
        for (size_t i = 0; i < 3; ++i) {
            if (ids[i].is_string() && IsAdmobUnitId(ids[i].get<std::string>()))
                s.IdsAdmobBidding[i] = ids[i].get<std::string>();
            else
                errors.push_back("\"IdsAdmobBidding\" entry " + std::to_string(i + 1) +
                                 " must have the form ca-app-pub-<16 digits>/<10 digits>");
        }
    }
    return s;
}

nlohmann::json ReadSdkSettingsFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string error;
    auto j = engine::JsonReader::ParseFile<nlohmann::json>(file, kSettingsLimits, error);
    if (!j) {
        errors.push_back(error == "no such file" ? "cannot read " + file.string() : file.string() + ": " + error);
        return nlohmann::json::object();
    }
    if (j->is_object()) return std::move(*j);
    errors.push_back(file.string() + " must hold one JSON object");
    return nlohmann::json::object();
}

}  // namespace nGame::nAds
