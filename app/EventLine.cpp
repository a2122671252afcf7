/*
 * Parses one JSON record under fixed limits and builds a line from its time, its kind and the
 * fields that kind carries. Keys and values taken from the record pass through MessageText::Escape
 * before they join the line. Text that fails to parse and JSON that is no object both take the
 * unreadable branch.
 */
#include "app/EventLine.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"
#include "engine/log/MessageText.h"

namespace pinfall {

namespace {

using Json = nlohmann::ordered_json;

constexpr engine::JsonLimits kRecordLimits{EventLine::kMaxBytes, 16};

// Values as text that is safe on a terminal, whatever bytes a damaged file holds.
std::string Text(const Json& v) {
    if (v.is_string()) return engine::MessageText::Escape(v.get<std::string>(), 400);
    // The replace handler matters: by default dump throws on bytes that are not valid UTF-8.
    return engine::MessageText::Escape(v.dump(-1, ' ', false, Json::error_handler_t::replace), 400);
}

}  // namespace

std::string EventLine::Describe(const std::string& line) {
    std::string error;
    const auto parsed = engine::JsonReader::Parse<Json>(line, kRecordLimits, error);
    if (!parsed || !parsed->is_object()) return "(unreadable line) " + engine::MessageText::Escape(line, 200);
    const Json& j = *parsed;
    // j is const, so operator[] must not meet an absent key; hence contains before each lookup.
    const std::string time = j.contains("time") ? Text(j["time"]) : "?";
    const std::string kind = j.contains("kind") ? Text(j["kind"]) : std::string("event");
    std::string out = time + "  ";
    // A record without a kind lands here too: time T, name win and params level 3 read "T  win
    // level=3".
    if (kind == "event") {
        out += j.contains("name") ? Text(j["name"]) : "?";
        if (j.contains("params") && j["params"].is_object())
            for (auto& [k, v] : j["params"].items())
                out += "  " + engine::MessageText::Escape(k) + "=" + Text(v);
    } else if (kind == "user_property") {
        out += "user property " + (j.contains("name") ? Text(j["name"]) : "?") + " = " +
               (j.contains("value") ? Text(j["value"]) : "");
    } else if (kind == "user_id") {
        out += "user id " + (j.contains("value") ? Text(j["value"]) : "");
    } else if (kind == "consent") {
        out += "consent " + (j.contains("answer") ? Text(j["answer"]) : "?");
        if (j.contains("source")) out += " (" + Text(j["source"]) + ")";
    } else {
        // An unknown kind still shows its other fields, in their stored order.
        out += kind;
        for (auto& [k, v] : j.items())
            if (k != "time" && k != "kind") out += "  " + engine::MessageText::Escape(k) + "=" + Text(v);
    }
    return out;
}

}  // namespace pinfall
