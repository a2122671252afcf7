#include "app/Events.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Paths.h"

namespace pinfall {

int RunEvents(const Options& o) {
    const auto dir = ResolveDataDir(o.dataDir).path;
    const auto file = dir / "analytics.jsonl";
    std::ifstream in(file);
    if (!in && !o.follow) {
        std::cerr << "pinfall: no analytics events recorded yet (" << file.string() << " does not exist)\n";
        return 0;
    }
    std::string line;
    for (;;) {
        while (in && std::getline(in, line)) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                std::cout << "(unreadable line) " << line << "\n";
                continue;
            }
            std::string out = j.value("time", std::string("?")) + "  " + j.value("kind", std::string("event")) + " " +
                              j.value("name", std::string("?"));
            if (j.contains("params") && j["params"].is_object())
                for (auto& [k, v] : j["params"].items()) out += "  " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
            std::cout << out << std::endl;
        }
        if (!o.follow) break;
        in.clear();
        if (!in.is_open()) in.open(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return 0;
}

}  // namespace pinfall
