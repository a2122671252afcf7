#pragma once
// The attribution tokens of the milestone events, one per ML_EVENT_TYPE member and named exactly like
// it. The tokens are settings of the build (the "AdjustEvents" object of config/sdk-settings.json).
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Analytics {

class AdjustEvents {
public:
    // Reads {"fs_level_win_30": "abc123", ...}. A token that is not six lower-case letters or digits, or a
    // name that is no milestone, is left out with a message in errors (naming the entry, never the value).
    static AdjustEvents FromJson(const nlohmann::json& j, std::vector<std::string>& errors);

    // The token of the constant named exactly eventName, or "".
    std::string Get(const std::string& eventName) const;
    void Set(const std::string& eventName, const std::string& token) { _tokens[eventName] = token; }
    static bool IsValidToken(const std::string& token);

private:
    std::map<std::string, std::string> _tokens;
};

}  // namespace Analytics
