/*
 * Turns the settings object of milestone tokens into a checked map and looks tokens up by event
 * name. FromJson drops a bad entry with a message and carries on, so one mistake does not cost the
 * other tokens.
 */
#include "game/tracker/AdjustEvents.h"

#include "game/tracker/DefineEventStruct.h"

namespace Analytics {

bool AdjustEvents::IsValidToken(const std::string& token) {
    if (token.size() != 6) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

AdjustEvents AdjustEvents::FromJson(const nlohmann::json& j, std::vector<std::string>& errors) {
    AdjustEvents out;
    // A missing section is allowed: it gives an empty set without an error, and Get then answers
    // "" for every name.
    if (j.is_null()) return out;
    if (!j.is_object()) {
        errors.push_back("\"AdjustEvents\" must be an object of milestone names and tokens");
        return out;
    }
    for (auto& [name, value] : j.items()) {
        bool known = false;
        // The loop runs to the last enumerator, so a milestone added after fs_level_win_70 is
        // rejected as unknown until this bound moves.
        for (int i = 0; i <= static_cast<int>(ML_EVENT_TYPE::fs_level_win_70); ++i)
            known = known || name == NameOf(static_cast<ML_EVENT_TYPE>(i));
        if (!known) {
            errors.push_back("\"AdjustEvents\" has an entry \"" + name + "\" that is no milestone event");
            continue;
        }
        // The type is checked first because get<std::string>() throws on a value that is not a
        // string.
        if (!value.is_string() || !IsValidToken(value.get<std::string>())) {
            errors.push_back("\"AdjustEvents." + name + "\" must be six lower-case letters or digits");
            continue;
        }
        out._tokens[name] = value.get<std::string>();
    }
    return out;
}

std::string AdjustEvents::Get(const std::string& eventName) const {
    auto it = _tokens.find(eventName);
    return it == _tokens.end() ? "" : it->second;
}

}  // namespace Analytics
