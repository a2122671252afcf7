#include "app/Events.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Paths.h"

namespace pinfall {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// One analytics.jsonl record as one readable line: time, what it is, then its parameters in order.
std::string Describe(const std::string& line) {
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "(unreadable line) " + line;
    const std::string time = j.contains("time") ? Text(j["time"]) : "?";
    const std::string kind = j.value("kind", std::string("event"));
    std::string out = time + "  ";
    if (kind == "event") {
        out += j.contains("name") ? Text(j["name"]) : "?";
        if (j.contains("params") && j["params"].is_object())
            for (auto& [k, v] : j["params"].items()) out += "  " + k + "=" + Text(v);
    } else if (kind == "user_property") {
        out += "user property " + (j.contains("name") ? Text(j["name"]) : "?") + " = " +
               (j.contains("value") ? Text(j["value"]) : "");
    } else if (kind == "user_id") {
        out += "user id " + (j.contains("value") ? Text(j["value"]) : "");
    } else if (kind == "consent") {
        out += "consent " + (j.contains("answer") ? Text(j["answer"]) : "?");
        if (j.contains("source")) out += " (" + Text(j["source"]) + ")";
    } else {
        out += kind;
        for (auto& [k, v] : j.items())
            if (k != "time" && k != "kind") out += "  " + k + "=" + Text(v);
    }
    return out;
}

}  // namespace

int RunEvents(const Options& o) {
    const auto dir = ResolveDataDir(o.dataDir).path;
    const auto file = dir / "analytics.jsonl";
    std::ifstream in(file, std::ios::binary);
    if (!in && !o.follow) {
        std::cerr << "pinfall: no analytics events recorded yet (" << file.string() << " does not exist)\n";
        return 0;
    }
    std::string partial;  // a line the game is still writing
    for (;;) {
        std::string line;
        while (in && std::getline(in, line)) {
            if (in.eof()) {  // no newline yet: wait for the rest of it
                partial += line;
                break;
            }
            line = partial + line;
            partial.clear();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::cout << Describe(line) << std::endl;
        }
        if (!o.follow) {
            if (!partial.empty()) std::cout << Describe(partial) << std::endl;
            break;
        }
        in.clear();
        if (!in.is_open()) in.open(file, std::ios::binary);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return 0;
}

}  // namespace pinfall
