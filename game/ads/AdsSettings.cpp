/*
 * Loads the ad SDK settings in two stages: ReadSdkSettingsFile turns a file into a JSON object,
 * and FromJson copies out the values whose form is right. Both append problems to the caller's
 * error list and still return a result, so the list has to be checked before the result is used. A
 * failed read returns an empty object, for which FromJson would then report every setting as
 * missing.
 */
#include "game/ads/AdsSettings.h"

#include <fstream>
#include <functional>

#include "engine/core/TextShape.h"
#include "engine/io/FileBytes.h"
#include "engine/io/KeptReading.h"
#include "engine/json/JsonReader.h"

namespace nGame::nAds {

namespace {
bool IsKeyChar(char c) {
    return engine::IsDigitChar(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}
bool IsLowerHexChar(char c) {
    return engine::IsDigitChar(c) || (c >= 'a' && c <= 'f');
}
bool IsSlashChar(char c) {
    return c == '/';
}
}  // namespace

// This and the checks below judge form only; a well-formed value that the SDK does not know still
// passes.
bool AdsSettings::IsSdkKey(const std::string& s) {
    return engine::MatchesRuns(s, {{IsKeyChar, 86}});
}

bool AdsSettings::IsAdUnitId(const std::string& s) {
    return engine::MatchesRuns(s, {{IsLowerHexChar, 16}});
}

bool AdsSettings::IsUuid(const std::string& s) {
    return engine::IsUuidText(s);
}

// The prefix is 11 characters long, so the runs of 16 digits, one slash and 10 digits are matched
// from index 11.
bool AdsSettings::IsAdmobUnitId(const std::string& s) {
    const std::string_view prefix = "ca-app-pub-";
    return s.starts_with(prefix) &&
           engine::MatchesRuns(std::string_view(s).substr(prefix.size()),
                               {{engine::IsDigitChar, 16}, {IsSlashChar, 1}, {engine::IsDigitChar, 10}});
}

namespace {
// On an error, out keeps its default and reading goes on with the next key, so one pass reports
// all bad settings.
void Read(const nlohmann::json& j, const char* key, bool (*valid)(const std::string&), const char* form,
          std::string& out, std::vector<std::string>& errors) {
    // Must come first: operator[] on a const JSON object requires the key to exist.
    if (!j.contains(key)) {
        errors.push_back(std::string("\"") + key + "\" is missing");
        return;
    }
    const auto& v = j[key];
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!v.is_string() || !valid(v.get<std::string>())) {
        errors.push_back(std::string("\"") + key + "\" must be " + form);
        return;
    }
    out = v.get<std::string>();
}
}  // namespace

// A j that is not an object gives default settings and adds no error; ReadSdkSettingsFile reports
// that case itself.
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
    // A missing key becomes a null value, so it shares the message for a wrong type or length.
    const auto ids = j.contains("IdsAdmobBidding") ? j["IdsAdmobBidding"] : nlohmann::json();
    if (!ids.is_array() || ids.size() != 3) {
        errors.push_back("\"IdsAdmobBidding\" must be a list of three ad-unit ids");
    } else {
        // Entries are judged one by one and numbered from 1 in messages: if only ids[1] is bad,
        // entry 2 is reported and the other two are kept.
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

namespace {

// Follows the parser through the document so that a value it refuses (a number too large for a
// double) can be named by its setting.
struct SettingPath {
    std::vector<std::string> keys;  // one per open object or list; "" for a list

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        // Opening pushes an empty slot, each key overwrites it, and closing pops it. For
        // {"a":{"b":[1e999]}} the keys are "a", "b" and "" when the number is refused, and Name
        // gives "a.b".
        if (event == E::object_start || event == E::array_start)
            keys.emplace_back();
        else if (event == E::key && !keys.empty())
            keys.back() = parsed.get<std::string>();
        else if ((event == E::object_end || event == E::array_end) && !keys.empty())
            keys.pop_back();
        // Returning false would make the parser drop the value from the result.
        return true;
    }
    std::string Name() const {
        std::string out;
        for (const auto& k : keys)
            if (!k.empty()) out += (out.empty() ? "" : ".") + k;
        return out;
    }
};

}  // namespace

nlohmann::json ReadSdkSettingsFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string text, why;
    if (!engine::FileBytes::Read(file, kSettingsLimits.maxBytes, text, why)) {
        // Depends on the exact text FileBytes puts in why; other wording would take the "cannot be
        // read" branch.
        errors.push_back(why == "no such file" ? "is missing" : "cannot be read (" + why + ")");
        return nlohmann::json::object();
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        errors.push_back("is empty");
        return nlohmann::json::object();
    }
    // Checked before the parser builds anything, so no nesting can exhaust the stack.
    if (!engine::JsonReader::CheckNesting(text, kSettingsLimits.maxDepth, why)) {
        errors.push_back("is not a settings file (" + why + ")");
        return nlohmann::json::object();
    }
    // Shared by all calls and looked up by the file's text, so the file is still read each time
    // and an edit takes effect. Only parsed objects are kept; a bad text is parsed and reported
    // again on each call.
    static engine::KeptReading<nlohmann::json> kept;
    if (auto again = kept.Find(text)) return std::move(*again);
    SettingPath path;
    try {
        // The parser takes its callback by value. Without std::ref it would fill a copy, and path
        // would be empty in the handler that names the setting.
        nlohmann::json j = nlohmann::json::parse(text, std::ref(path));
        if (j.is_object()) {
            kept.Keep(text, j);
            return j;
        }
        errors.push_back("must hold one JSON object");
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1, so byte 5 becomes offset 4; the test keeps an unsigned 0
        // from wrapping around.
        errors.push_back("is not valid JSON (" +
                         engine::JsonReader::Where(text, e.byte > 0 ? e.byte - 1 : 0) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // The only refusal of a well-formed document: a number beyond the range of a double.
        const std::string name = path.Name();
        // The name is empty when the number is not inside any named setting, for example when it
        // is the whole document.
        errors.push_back("has a number too large to read" + (name.empty() ? "" : " in \"" + name + "\""));
    } catch (const std::exception& e) {
        // Must stay the last handler, since the two library exceptions above also derive from
        // std::exception.
        errors.push_back(std::string("cannot be read (") + e.what() + ")");
    }
    return nlohmann::json::object();
}

}  // namespace nGame::nAds
