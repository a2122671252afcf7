/*
 * Reads the texts that cut a measurement into pieces and applies them to the list of plays.
 * ParseShard and ParsePart check one argument each and fill their output only on success. Select
 * then filters by parts first and deals the remaining units out to the shards, so runs that share
 * the same list and parts but differ in K cover it without overlap.
 */
#include "app/PlaySelection.h"

#include <algorithm>
#include <charconv>

#include "app/PlayerKinds.h"

namespace pinfall {

namespace {

// Digits only, so signs and spaces are refused. At most 7 digits means 9999999 at the largest,
// which fits an int, and still leaves room for the limit of 1000000.
bool Whole(const std::string& text, int& out) {
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

// Keeps empty fields: "a//b" gives "a", "" and "b", and an empty text gives one empty field.
// Callers can therefore count the fields to check the form.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// Both ends belong to the range.
bool InRange(const LevelRange& r, int n) {
    return n >= r.first && n <= r.last;
}

}  // namespace

bool ParseShard(const std::string& text, PlaySelection& out, std::string& error) {
    const auto parts = Split(text, '/');
    int k = 0, n = 0;
    if (parts.size() != 2 || !Whole(parts[0], k) || !Whole(parts[1], n) || k < 1 || n < 1 || k > n ||
        n > 1000000) {
        error = "--shard: expected K/N with 1 <= K <= N <= 1000000, got '" + text + "'";
        return false;
    }
    out.shard = k;
    out.shards = n;
    return true;
}

// Fills a local part and moves it to out at the end, so a failure leaves out untouched.
// "12-15/steady,casual/1-100" gives levels 12 to 15, two players and plays 1 to 100.
bool ParsePart(const std::string& text, PlayPart& out, std::string& error) {
    const auto fields = Split(text, '/');
    auto fail = [&](const std::string& why) {
        error = "--part '" + text + "': " + why +
                " (expected LEVELS/PLAYERS/PLAYS, e.g. 12-15/steady,casual/1-100)";
        return false;
    };
    if (fields.size() != 3) return fail("three fields wanted");
    PlayPart p;
    std::string ignored;
    // The assignment inside the condition is intended: "*" sets allLevels and skips the range,
    // anything else clears it and must parse. The range parser's own reason is dropped for one
    // that names the field.
    if ((p.allLevels = fields[0] == "*") == false && !ParseLevelRange(fields[0], p.levels, ignored))
        return fail("levels must be A-B, N or *");
    // "*" leaves players empty, which Select reads as every kind.
    if (fields[1] != "*")
        for (const std::string& name : Split(fields[1], ',')) {
            if (!FindPlayerKind(name)) {
                std::string known;
                for (const PlayerKind& k : PlayerKinds()) known += (known.empty() ? "" : ", ") + k.name;
                return fail("no player '" + name + "' (players: " + known + ")");
            }
            p.players.push_back(name);
        }
    if ((p.allPlays = fields[2] == "*") == false && !ParseLevelRange(fields[2], p.plays, ignored))
        return fail("plays must be A-B, N or * with play numbers from 1");
    out = std::move(p);
    return true;
}

// u.level indexes xs and u.kind indexes PlayerKinds(), so the units must have been built from the
// same lists in the same order.
std::vector<PlayUnit> Select(const std::vector<PlayUnit>& all, const std::vector<int>& xs,
                             const PlaySelection& s) {
    const auto& kinds = PlayerKinds();
    auto inPart = [&](const PlayUnit& u, const PlayPart& p) {
        const auto& players = p.players;
        return (p.allLevels || InRange(p.levels, xs[u.level])) && (p.allPlays || InRange(p.plays, u.play)) &&
               (players.empty() ||
                std::find(players.begin(), players.end(), kinds[u.kind].name) != players.end());
    };
    std::vector<PlayUnit> out;
    size_t index = 0;
    for (const PlayUnit& u : all) {
        // none_of keeps a unit that several parts match from being counted twice.
        if (!s.parts.empty() &&
            std::none_of(s.parts.begin(), s.parts.end(), [&](const PlayPart& p) { return inPart(u, p); }))
            continue;
        // The index moves on only for units that passed the parts. Shard 2 of 3 over seven such
        // units keeps indexes 1 and 4. The shard count must be at least 1, as ParseShard ensures,
        // or the remainder would divide by zero.
        if (index++ % static_cast<size_t>(s.shards) == static_cast<size_t>(s.shard - 1)) out.push_back(u);
    }
    return out;
}

}  // namespace pinfall
