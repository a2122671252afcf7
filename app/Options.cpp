#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "engine/log/MessageText.h"
#include "engine/sdk/sim/SimSettings.h"

namespace pinfall {

namespace {

using engine::MessageText;

std::string One(const CLI::results_t& r) { return r.empty() ? std::string() : r.back(); }

bool WholeIn(const std::string& s, long long lo, unsigned long long hi, unsigned long long& magnitude, bool& negative) {
    negative = !s.empty() && s[0] == '-';
    const char* begin = s.data() + (negative ? 1 : 0);
    const char* end = s.data() + s.size();
    const auto res = std::from_chars(begin, end, magnitude);
    if (begin == end || res.ec != std::errc() || res.ptr != end) return false;
    if (negative) return magnitude <= static_cast<unsigned long long>(-(lo + 1)) + 1 && lo < 0;
    return magnitude <= hi && (lo <= 0 || magnitude >= static_cast<unsigned long long>(lo));
}

// An option whose value is read by `read`, which throws CLI::ValidationError for a bad one.
CLI::Option* AddChecked(CLI::App* app, const std::string& name, std::function<void(const std::string&)> read,
                        const std::string& help, const std::string& typeName) {
    auto* opt = app->add_option(
        name,
        [read](const CLI::results_t& r) {
            read(One(r));
            return true;
        },
        help);
    opt->type_name(typeName);
    return opt;
}

// A whole number in [lo, hi]: digits only, an optional leading minus, nothing before or after.
template <class T>
CLI::Option* AddWhole(CLI::App* app, const std::string& name, T& target, long long lo, unsigned long long hi,
                      const std::string& help) {
    auto read = [&target, name, lo, hi](const std::string& s) {
        unsigned long long m = 0;
        bool negative = false;
        if (!WholeIn(s, lo, hi, m, negative))
            throw CLI::ValidationError(name, "must be a whole number from " + std::to_string(lo) + " to " +
                                                 std::to_string(hi) + ", got " + MessageText::Quote(s));
        const long long below = negative ? -static_cast<long long>(m) : 0;
        if constexpr (std::is_integral_v<T>)
            target = negative ? static_cast<T>(below) : static_cast<T>(m);
        else  // std::optional of a small integer type
            target = static_cast<typename T::value_type>(negative ? below : static_cast<long long>(m));
    };
    return AddChecked(app, name, read, help, "N");
}

// A finite decimal number in [lo, hi] (above lo when lowOpen), nothing before or after.
template <class T>
CLI::Option* AddReal(CLI::App* app, const std::string& name, T& target, double lo, double hi, bool lowOpen,
                     const std::string& help) {
    auto read = [&target, name, lo, hi, lowOpen](const std::string& s) {
        double v = 0;
        const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        const bool ok = !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(v) &&
                        (lowOpen ? v > lo : v >= lo) && v <= hi;
        if (!ok) {
            char range[96];
            std::snprintf(range, sizeof range, lowOpen ? "above %g and at most %g" : "from %g to %g", lo, hi);
            throw CLI::ValidationError(name, std::string("must be a number ") + range + ", got " + MessageText::Quote(s));
        }
        target = v;
    };
    return AddChecked(app, name, read, help, "SECONDS");
}

constexpr double kMaxGameSeconds = 86400;
constexpr int kMaxLevel = 100000;

}  // namespace

double MaxWallSeconds(const Options& o) {
    return o.maxWallSeconds ? *o.maxWallSeconds : std::max(60.0, 10.0 * o.maxSeconds);
}

void PrintError(const std::string& message) {
    std::cerr << "pinfall: " << MessageText::Clean(message, true) << "\n";
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Pinfall: tap the screws, fill the toolboxes, clear the board.\n"
                 "Without a sub-command the game opens in a window."};
    app.set_help_all_flag("--help-all", "Help for every sub-command");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of saved progress and SDK files (default: $PINFALL_DATA_DIR, "
                   "$XDG_DATA_HOME/pinfall, ~/.local/share/pinfall)");
    AddWhole(&app, "--width", o.width, 180, 8000, "Window width in pixels");
    AddWhole(&app, "--height", o.height, 320, 8000, "Window height in pixels");
    const std::string seedHelp = "Seed of the game's random generator (0 to 18446744073709551615)";
    AddWhole(&app, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(), seedHelp);
    AddWhole(&app, "--level", o.level, 1, kMaxLevel, "Start on this level (sets the saved progress to the level before it)");
    app.add_option("--level-file", o.levelFile, "Play this level file for every level (for designers)")
        ->check(CLI::ExistingFile);
    app.add_option("--log-file", o.logFile, "Write the debug log to this file");
    app.add_flag("--verbose", o.verbose, "Echo every debug-log line to standard error");
    const std::string adsHelp =
        "Simulated ad and analytics SDKs: key=value (repeatable), e.g. fill=0.5, latency=2, fail=0.2, "
        "revenue=0.01, online=false, bid=0.8, duration=5; see config/sdk-settings.json";
    const std::string consentHelp = "Answer the consent dialog: accept, deny, or error (the consent update fails)";
    app.add_option("--ads", o.ads, adsHelp);
    app.add_option("--consent", o.consent, consentHelp)->check(CLI::IsMember({"accept", "deny", "error"}));

    const std::string runLevelHelp =
        "Level number to play (default: the one after the saved progress); choosing it never changes the "
        "saved progress";
    auto* play = app.add_subcommand("play", "Play a level without a window and print the result as JSON");
    play->add_flag("--headless", o.headless, "Run without a window (required)")->required();
    auto* lvl = AddWhole(play, "--level", o.level, 1, kMaxLevel, runLevelHelp);
    play->add_option("--level-file", o.levelFile, "Play this level file instead")->excludes(lvl)->check(CLI::ExistingFile);
    auto* bot = play->add_option("--bot", o.bot, "Let a bot play: greedy or random")->check(CLI::IsMember({"greedy", "random"}));
    play->add_option("--script", o.script, "Tap script: one '<game seconds> <world x> <world y>' per line")
        ->excludes(bot)
        ->check(CLI::ExistingFile);
    AddWhole(play, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(), seedHelp);
    AddReal(play, "--max-seconds", o.maxSeconds, 0, kMaxGameSeconds, true,
            "Stop with result \"timeout\" after this much game time (up to 86400)");
    AddReal(play, "--max-wall-seconds", o.maxWallSeconds, 0, 10 * kMaxGameSeconds, true,
            "Also stop with \"timeout\" after this much real time (default: ten times --max-seconds, at least 60)");
    play->add_option("--data-dir", o.dataDir,
                     "Use (and update) the saved progress in this folder; without it the run starts as a new "
                     "player and saves nothing");
    play->add_option("--log-file", o.logFile, "Write the debug log: '<seconds>\\t<frame>\\t<message>' per line");
    play->add_flag("--verbose", o.verbose, "Echo every debug-log line to standard error");
    play->add_option("--ads", o.ads, adsHelp);
    play->add_option("--consent", o.consent, consentHelp)->check(CLI::IsMember({"accept", "deny", "error"}));

    auto* shot = app.add_subcommand("screenshot", "Render the board without a window into a PNG file");
    auto* slvl = AddWhole(shot, "--level", o.level, 1, kMaxLevel, runLevelHelp);
    shot->add_option("--level-file", o.levelFile, "Render this level file instead")->excludes(slvl)->check(CLI::ExistingFile);
    shot->add_option("--out", o.out, "PNG file to write (replaced only once the whole image is written)")->required();
    AddReal(shot, "--at", o.at, 0, 3600, false, "Game seconds after the level starts (default 1, up to 3600)");
    auto* shotScript = shot->add_option("--script", o.script, "Tap script played before the shot")->check(CLI::ExistingFile);
    shot->add_option("--bot", o.bot, "Let a bot play until the shot: greedy or random")
        ->check(CLI::IsMember({"greedy", "random"}))
        ->excludes(shotScript);
    shot->add_option(
            "--size",
            [&o](const CLI::results_t& r) {
                const std::string s = One(r);
                const auto x = s.find('x');
                int w = 0, h = 0;
                const char* end = s.data() + s.size();
                const bool ok =
                    x != std::string::npos &&
                    std::from_chars(s.data(), s.data() + x, w).ptr == s.data() + x && x > 0 &&
                    std::from_chars(s.data() + x + 1, end, h).ptr == end && x + 1 < s.size() && w >= 90 && h >= 160 &&
                    w <= 8000 && h <= 8000;
                if (!ok)
                    throw CLI::ValidationError("--size", "must be WIDTHxHEIGHT, 90x160 to 8000x8000, got " +
                                                             MessageText::Quote(s));
                o.shotWidth = w;
                o.shotHeight = h;
                return true;
            },
            "Image size WxH (default 1080x1920)")
        ->type_name("WxH");
    AddWhole(shot, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(), seedHelp);
    shot->add_option("--ads", o.ads, adsHelp);
    shot->add_option("--consent", o.consent, consentHelp)->check(CLI::IsMember({"accept", "deny", "error"}));
    shot->add_option("--data-dir", o.dataDir, "Saved progress to show (default: a new player); never changed");

    auto* events = app.add_subcommand("events", "Print the analytics events recorded in the data folder");
    events->add_option("--data-dir", o.dataDir, "Data folder to read");
    events->add_flag("--follow", o.follow, "Keep printing new events as they arrive");

    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        PrintError(std::string(e.what()) + "\nRun 'pinfall --help' for the command line.");
        return 2;
    }
    // The stand-ins would only log a bad setting and run on without it; refuse it here instead.
    for (const std::string& flag : o.ads) {
        engine::sdk::SimSettings scratch;
        std::string error;
        if (!scratch.ApplyFlag(flag, error)) {
            PrintError("--ads: " + error + "\nRun 'pinfall --help' for the command line.");
            return 2;
        }
    }
    if (*play) o.command = Command::Play;
    else if (*shot) o.command = Command::Screenshot;
    else if (*events) o.command = Command::Events;
    return std::nullopt;
}

}  // namespace pinfall
