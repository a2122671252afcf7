/*
 * Turns textual key and value pairs into checked simulation settings. ApplyFlag splits "key=value"
 * and passes both halves to Apply, which tries the fixed keys first and then reads the rest as an
 * ad format field with an optional group prefix. The helpers check a value before storing it and
 * leave a short reason in why. Apply combines that reason with the key and the value into one
 * error message.
 */
#include "engine/sdk/sim/SimSettings.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/log/MessageText.h"
#include "engine/sdk/IAnalyticsSdk.h"

namespace engine::sdk {

namespace {

using engine::MessageText;

// Accepts a value only if the whole text is one finite number. For "1.5s", stod reads 3 of 4
// characters, so the length check refuses it. "inf" and "nan" parse but fail isfinite, and the
// exceptions stod throws for non-numeric or out-of-range text become false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        const double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseBool(const std::string& s, bool& out) {
    // The comma expression stores the value and then returns true. The comparison is
    // case-sensitive, so "True" is refused.
    if (s == "true" || s == "1" || s == "yes" || s == "on") return out = true, true;
    if (s == "false" || s == "0" || s == "no" || s == "off") return out = false, true;
    return false;
}

// A setter that checks its value: seconds are >= 0, rates lie in 0..1, money is >= 0.
enum class Kind { Seconds, Rate, Money };

// The target is written last, so a refused value leaves it unchanged. "1.5" is valid as Seconds
// but not as Rate, and a Rate may be exactly 0 or 1.
bool SetNumber(Kind kind, const std::string& value, double& target, std::string& why) {
    double v = 0;
    if (!ParseNumber(value, v)) return why = "is not a number", false;
    if (kind == Kind::Rate && (v < 0 || v > 1)) return why = "must lie between 0 and 1", false;
    if (kind != Kind::Rate && v < 0) return why = "must not be negative", false;
    target = v;
    return true;
}

// A false result has two meanings, which known separates: false there means no such field, true
// means the field exists but its value was refused.
bool ApplyFormat(SimFormat& f, const std::string& field, const std::string& value, std::string& why,
                 bool& known) {
    known = true;
    if (field == "latency") return SetNumber(Kind::Seconds, value, f.latency, why);
    if (field == "fill") return SetNumber(Kind::Rate, value, f.fillRate, why);
    if (field == "fail") return SetNumber(Kind::Rate, value, f.failureRate, why);
    if (field == "showfail") return SetNumber(Kind::Rate, value, f.showFailureRate, why);
    if (field == "revenue") return SetNumber(Kind::Money, value, f.revenue, why);
    if (field == "duration") return SetNumber(Kind::Seconds, value, f.duration, why);
    known = false;
    return false;
}

}  // namespace

bool SimSettings::Apply(const std::string& key, const std::string& value, std::string& error) {
    std::string why;
    bool known = true;
    bool ok = false;
    if (key == "online") {
        // The right-hand side runs only when parsing fails. It records the reason, and the comma
        // keeps the result false.
        ok = ParseBool(value, online) || (why = "must be true or false", false);
    } else if (key == "tablet") {
        ok = ParseBool(value, tablet) || (why = "must be true or false", false);
    } else if (key == "seed") {
        uint32_t s = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
        // from_chars stops at the first character it can't use, so the end check refuses "12x". A
        // minus sign or a number above 4294967295 sets ec and is refused as well.
        ok = ec == std::errc() && p == value.data() + value.size() && !value.empty();
        if (ok)
            seed = s;
        else
            why = "must be a whole number";
    } else if (key == "init.latency") {
        ok = SetNumber(Kind::Seconds, value, initLatency, why);
    } else if (key == "banner.refresh") {
        // Has to be matched as a whole key before the split at the dot below, which would read it
        // as the unknown field "refresh" of the group "banner".
        ok = SetNumber(Kind::Seconds, value, bannerRefresh, why);
    } else if (key == "bid") {
        ok = SetNumber(Kind::Rate, value, bidSuccessRate, why);
    } else if (key == "bid.latency") {
        ok = SetNumber(Kind::Seconds, value, bidLatency, why);
    } else if (key == "bid.init") {
        ok = value == "ok" || value == "throw";
        if (ok)
            bidInitThrows = value == "throw";
        else
            why = "must be ok or throw";
    } else if (key == "networks") {
        std::vector<std::string> list;
        std::stringstream in(value);
        // Empty items are skipped, so "A,,B" gives two names and "," gives none, which is refused.
        // Spaces around a name are kept.
        for (std::string item; std::getline(in, item, ',');)
            if (!item.empty()) list.push_back(item);
        ok = !list.empty();
        if (ok)
            networks = std::move(list);
        else
            why = "must name at least one network";
    } else if (key == "consent.latency") {
        ok = SetNumber(Kind::Seconds, value, consentLatency, why);
    } else if (key == "consent.dialog") {
        ok = SetNumber(Kind::Seconds, value, consentDialogSeconds, why);
    } else if (key == "consent.answer") {
        ok = value == "accept" || value == "deny";
        if (ok)
            consentHeadlessAccepts = value == "accept";
        else
            why = "must be accept or deny";
    } else if (key == "analytics.status") {
        // Parsed only to check the name; the setting keeps the text itself.
        DependencyStatus s;
        ok = ParseDependencyStatus(value, s);
        if (ok)
            analyticsStatus = value;
        else
            why = "is not a dependency status (Available, UnavailableMissing, ...)";
    } else if (key == "analytics.latency") {
        ok = SetNumber(Kind::Seconds, value, analyticsLatency, why);
    } else {
        // Splits at the first dot: "inter.fill" becomes group "inter" and field "fill", while
        // "fill" has no group and applies to all three formats.
        const auto dot = key.find('.');
        const std::string group = dot == std::string::npos ? "" : key.substr(0, dot);
        const std::string field = dot == std::string::npos ? key : key.substr(dot + 1);
        if (group.empty()) {
            // One value for every format; duration only means something for full-screen ads.
            SimFormat* all[] = {&interstitial, &rewarded, &banner};
            ok = true;
            for (SimFormat* f : all) {
                // Each format is changed through a copy and written back only after the value is
                // accepted. The check does not depend on the format, so the three are either all
                // updated or all left alone.
                SimFormat copy = *f;
                ok = ApplyFormat(copy, field, value, why, known) && ok;
                if (!known) break;
                if (ok) *f = copy;
            }
        } else if (group == "inter") {
            ok = ApplyFormat(interstitial, field, value, why, known);
        } else if (group == "reward") {
            ok = ApplyFormat(rewarded, field, value, why, known);
        } else if (group == "banner") {
            ok = field != "duration" && ApplyFormat(banner, field, value, why, known);
            // The line above skips ApplyFormat for duration, so known is still true and must be
            // cleared to report the key as unknown.
            if (field == "duration") known = false;
        } else {
            known = false;
        }
    }
    // Tested before ok because an unknown field leaves no reason in why to report.
    if (!known) {
        error = "unknown ads setting " + MessageText::Quote(key);
        return false;
    }
    if (!ok)
        error =
            "ads setting " + MessageText::Quote(key) + " " + why + " (got " + MessageText::Quote(value) + ")";
    return ok;
}

bool SimSettings::ApplyFlag(const std::string& flag, std::string& error) {
    const auto eq = flag.find('=');
    // Only the first '=' splits, so a value may contain more of them. "=5" is refused here for its
    // missing key, whereas "seed=" passes on an empty value that Apply refuses.
    if (eq == std::string::npos || eq == 0) {
        error = "ads setting " + MessageText::Quote(flag) + " must have the form key=value";
        return false;
    }
    return Apply(flag.substr(0, eq), flag.substr(eq + 1), error);
}

}  // namespace engine::sdk
