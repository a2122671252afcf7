/*
 * Turns level and play records into one-line JSON objects and reads such lines back from several
 * files into a single FarmLines. Both directions share the kFacts table, the key names and the
 * 16-digit hex form, so a field changed on one side must change on the other. ReadFarmLines
 * gathers the lines into two maps, which drop repeats and fix the output order. It then lists the
 * plays the levels call for and strikes out each one found, so a leftover on either side is an
 * error.
 */
#include "app/DifficultyLines.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "app/PlayerKinds.h"
#include "engine/io/FileBytes.h"
#include "engine/log/MessageText.h"

namespace pinfall {

namespace {

using Json = nlohmann::ordered_json;

// Far above a shard's lines (a few hundred plays, some 250 bytes each) and a whole launch set's.
constexpr size_t kMaxLinesFile = size_t{1} << 30;

// Pads to 16 digits, the exact length ReadHex demands: 255 gives 00000000000000ff.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Takes exactly 16 hex digits. from_chars stops at the first character that is no digit, so the
// end pointer test refuses 00000000000000fg, and 16 digits cannot overflow 64 bits.
bool ReadHex(const Json& j, const char* key, uint64_t& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    const std::string& s = it->get_ref<const std::string&>();
    return s.size() == 16 &&
           std::from_chars(s.data(), s.data() + s.size(), out, 16).ptr == s.data() + s.size();
}

// A number written as 3.0 is a float to the parser and is refused. The range is tested before the
// narrowing to int, so 3000000000 fails instead of wrapping.
bool ReadInt(const Json& j, const char* key, int& out, int lo = 0, int hi = INT_MAX) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadReal(const Json& j, const char* key, double& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 0;
}

// Serves bool and string fields only: any T but bool must be a JSON string. The kind is checked
// first because get throws on a mismatch.
template <class T>
bool ReadField(const Json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if (!it->is_string()) {
        return false;
    }
    out = it->get<T>();
    return true;
}

// One table drives ParseLevel, LevelLineJson and, through the latter, SameLevel. An entry added
// here is written, compared and required at once, so lines written before it no longer parse.
const std::pair<const char*, int nGame::nGameComponent::nLevel::LevelFacts::*> kFacts[] = {
    {"screws", &nGame::nGameComponent::nLevel::LevelFacts::screws},
    {"colours", &nGame::nGameComponent::nLevel::LevelFacts::colours},
    {"layers", &nGame::nGameComponent::nLevel::LevelFacts::layers},
    {"flower", &nGame::nGameComponent::nLevel::LevelFacts::flower},
    {"ropes", &nGame::nGameComponent::nLevel::LevelFacts::ropes},
    {"ice", &nGame::nGameComponent::nLevel::LevelFacts::ice},
    {"shutters", &nGame::nGameComponent::nLevel::LevelFacts::shutters},
    {"bombs", &nGame::nGameComponent::nLevel::LevelFacts::bombs}};

// Stops at the first bad field and leaves l half filled, so it is usable only on true.
bool ParseLevel(const Json& j, LevelLine& l) {
    bool ok = ReadInt(j, "x", l.x, 1) && ReadField(j, "label", l.label) && ReadHex(j, "hash", l.hash) &&
              ReadInt(j, "plays", l.plays, 1) && ReadField(j, "by_level", l.byLevel) &&
              ReadField(j, "hard", l.hard) && ReadField(j, "build", l.build);
    for (const auto& [key, field] : kFacts) ok = ok && ReadInt(j, key, l.facts.*field);
    return ok;
}

bool ParsePlay(const Json& j, PlayRecord& p) {
    return ReadInt(j, "x", p.x, 1) && ReadField(j, "player", p.player) && ReadInt(j, "play", p.play, 1) &&
           ReadHex(j, "seed", p.seed) && ReadField(j, "result", p.result) && ReadInt(j, "taps", p.taps) &&
           ReadReal(j, "game_seconds", p.gameSeconds) && ReadInt(j, "peak_holding", p.peakHolding) &&
           ReadReal(j, "mean_holding", p.meanHolding) && ReadInt(j, "parked", p.parked);
}

// Compares the parsed values in their written form, so spacing or key order in the source lines
// makes no difference.
bool SameLevel(const LevelLine& a, const LevelLine& b) {
    return LevelLineJson(a) == LevelLineJson(b);
}

}  // namespace

std::string LevelLineJson(const LevelLine& l) {
    Json j;
    j["type"] = "level";
    j["x"] = l.x;
    j["label"] = l.label;
    j["hash"] = Hex(l.hash);
    j["plays"] = l.plays;
    j["by_level"] = l.byLevel;
    for (const auto& [key, field] : kFacts) j[key] = l.facts.*field;
    j["hard"] = l.hard;
    j["build"] = l.build;
    return j.dump();
}

// ReadFarmLines compares repeated plays as raw text, so a change in key order or number format
// here makes old and new lines of the same play clash.
std::string PlayLineJson(const PlayRecord& p) {
    Json j;
    j["type"] = "play";
    j["x"] = p.x;
    j["player"] = p.player;
    j["play"] = p.play;
    j["seed"] = Hex(p.seed);
    j["result"] = p.result;
    j["taps"] = p.taps;
    j["game_seconds"] = p.gameSeconds;
    j["peak_holding"] = p.peakHolding;
    j["mean_holding"] = p.meanHolding;
    j["parked"] = p.parked;
    return j.dump();
}

// Merges all lines first and checks plays against levels afterwards, so a play line may come
// before its level line. On a failure in the second half, out may be partly filled.
bool ReadFarmLines(const std::vector<std::string>& files, FarmLines& out, std::string& error) {
    std::map<int, std::pair<LevelLine, std::string>> levels;  // and the file it was first read from
    std::map<std::tuple<int, std::string, int>, std::pair<PlayRecord, std::string>> plays;
    for (const std::string& file : files) {
        std::string bytes, why;
        // A regular file only, so a pipe or a device cannot hang the merge or fill the memory.
        if (!engine::FileBytes::Read(file, kMaxLinesFile, bytes, why)) {
            error = file + ": " + why;
            return false;
        }
        std::istringstream in(std::move(bytes));
        std::string text;
        // The count rises in the loop header, so blank lines skipped by continue still count and
        // the reported number matches the file.
        for (int number = 1; std::getline(in, text); ++number) {
            auto fail = [&](const std::string& why) {
                error = file + ":" + std::to_string(number) + ": " + why;
                return false;
            };
            if (text.empty()) continue;
            const Json j = Json::parse(text, nullptr, false);
            if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
            const auto type = j.find("type");
            if (type != j.end() && *type == "level") {
                LevelLine l;
                if (!ParseLevel(j, l)) return fail("a level line lacks a field or has one of the wrong kind");
                const auto [it, added] = levels.emplace(l.x, std::pair(l, file));
                if (!added && !SameLevel(it->second.first, l))
                    return fail("level " + l.label + " differs from its line in " + it->second.second +
                                " (another level file, run or build)");
                const LevelLine& first = levels.begin()->second.first;
                if (first.plays != l.plays || first.byLevel != l.byLevel || first.build != l.build)
                    return fail("level " + l.label +
                                " belongs to another run (its plays, levels or build differ)");
            } else if (type != j.end() && *type == "play") {
                PlayRecord p;
                if (!ParsePlay(j, p)) return fail("a play line lacks a field or has one of the wrong kind");
                if (!FindPlayerKind(p.player))
                    return fail("no player " + engine::MessageText::Quote(p.player) + " in this build");
                const auto key = std::tuple(p.x, p.player, p.play);
                // Unlike a level, a repeated play must match character for character, even in
                // spacing; emplace keeps the first one read.
                const auto [it, added] = plays.emplace(key, std::pair(p, text));
                if (!added && it->second.second != text)
                    return fail("play " + std::to_string(p.play) + " of " + p.player + " on level x=" +
                                std::to_string(p.x) + " is in the lines twice with different outcomes");
            } else {
                return fail("neither a level line nor a play line");
            }
        }
    }
    // Without this, empty input would expect no plays, miss none and pass as a complete run.
    if (levels.empty()) {
        error = "no level lines in the files given";
        return false;
    }
    out = {};
    std::set<std::tuple<int, std::string, int>> expected;
    for (const auto& [x, entry] : levels) {
        const LevelLine& l = entry.first;
        out.levels.push_back(l);
        // A player marked deterministic owes one play however many the run has: with plays at 20,
        // one such player and one other owe 1 + 20 = 21 plays per level.
        for (const PlayerKind& k : PlayerKinds())
            for (int p = 1; p <= (k.deterministic ? 1 : l.plays); ++p) expected.emplace(x, k.name, p);
    }
    for (const auto& [key, entry] : plays) {
        const PlayRecord& p = entry.first;
        // Passing this test also proves that level x exists, so the levels.at calls below cannot
        // throw.
        if (!expected.count(key)) {
            error = "play " + std::to_string(p.play) + " of " + p.player +
                    " on level x=" + std::to_string(p.x) + " is not part of the run";
            return false;
        }
        // The seed is worked out again from the level's hash, the player and the play number,
        // which ties the play to that level's content.
        if (p.seed != PlaySeed(levels.at(p.x).first.hash, p.player, p.play)) {
            error = "play " + std::to_string(p.play) + " of " + p.player + " on level " +
                    levels.at(p.x).first.label + " was played with another seed";
            return false;
        }
        expected.erase(key);
        out.plays.push_back(p);
    }
    // Whatever was not struck out is missing. The set is sorted by x, player and play, so the play
    // named does not depend on the order of the files.
    if (!expected.empty()) {
        const auto& [x, player, play] = *expected.begin();
        error = std::to_string(expected.size()) + " plays missing, the first play " + std::to_string(play) +
                " of " + player + " on level " + levels.at(x).first.label;
        return false;
    }
    return true;
}

}  // namespace pinfall
