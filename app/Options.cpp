/*
 * Turns the program's arguments into one Options object with CLI11. ParseCommandLine declares the
 * window's options, then builds the sub-commands that the arguments name, parses, and only
 * afterwards checks the --ads settings and derives sizeGiven and the command. An option offered
 * both before and after a sub-command's name writes to the same field of the Options object, so
 * later code need not know where it was typed. The caller gets an exit code to stop with, or
 * nothing when it should go on. MaxWallSeconds and PrintError work without the parser.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>
#include <limits>

#include "app/BuildInfo.h"
#include "app/DifficultyCommand.h"
#include "app/EditCommand.h"
#include "app/GenerateCommand.h"
#include "app/ScreenshotsCommand.h"
#include "app/SolveCommand.h"
#include "app/StrictNumbers.h"
#include "app/ValidateCommand.h"
#include "engine/i18n/Languages.h"
#include "engine/log/MessageText.h"
#include "engine/sdk/sim/SimSettings.h"
#include "game/tools/Players.h"
#include "game/tools/PopupPreview.h"

namespace pinfall {

namespace {

using engine::MessageText;

// The separator is added only once out holds text, so {"a", "b"} gives "a, b" and an empty list
// gives an empty string. Help texts use it to list the accepted names.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// The bounds have different types on purpose: hi is unsigned so that --seed can pass the largest
// uint64_t, which a long long can't hold, while lo stays signed.
template <class T>
CLI::Option* AddWhole(CLI::App* app, const std::string& name, T& target, long long lo, unsigned long long hi,
                      const std::string& help) {
    return StrictNumbers::AddWhole(app, name, target, lo, hi, help);
}
template <class T>
CLI::Option* AddReal(CLI::App* app, const std::string& name, T& target, double lo, double hi, bool lowOpen,
                     const std::string& help) {
    return StrictNumbers::AddReal(app, name, target, lo, hi, lowOpen, help);
}

// Upper limit of --max-seconds. Ten times this, 864000, is the limit of --max-wall-seconds, which
// is also what MaxWallSeconds derives from the largest --max-seconds.
constexpr double kMaxGameSeconds = 86400;
// Shared by --level of the window, play and screenshot, so the three accept the same range, 1 to
// 100000.
constexpr int kMaxLevel = 100000;
// This list is written by hand, while the check on --bot takes its names from PlayerNames(). A
// player added there is accepted at once but shows up in the help only when it is added here too.
constexpr const char* kBotHelp =
    "Let a player play: greedy, random, matcher, planner-1, planner-2, planner-3 or planner (the one that "
    "searches for a winning line)";

}  // namespace

// An explicit limit wins, even one below 60. Otherwise the default of 600 game seconds gives 6000
// wall seconds, and 3 game seconds give 60, because 10 * 3 = 30 is under the floor.
double MaxWallSeconds(const Options& o) {
    return o.maxWallSeconds ? *o.maxWallSeconds : std::max(60.0, 10.0 * o.maxSeconds);
}

// The text often quotes what the user typed, so it goes through MessageText::Clean before it
// reaches the terminal.
void PrintError(const std::string& message) {
    std::cerr << "pinfall: " << MessageText::Clean(message, true) << "\n";
}

// Works in a fixed order: declare the options, parse, check what the parser can't, then derive
// fields. The options hold references into o, so values land there during app.parse. After a
// failure o may be partly filled and should not be used.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{
        "Pinfall: tap the screws, fill the toolboxes, clear the board.\n"
        "Without a sub-command the game opens in a window."};
    app.set_help_all_flag("--help-all", "Help for every sub-command");
    app.set_version_flag("--version", BuildInfo::Line(), "Print the name, version and commit of this build");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of saved progress and SDK files (default: $PINFALL_DATA_DIR, "
                   "$XDG_DATA_HOME/pinfall, ~/.local/share/pinfall)");
    // The option pointers of width and height are kept because sizeGiven is worked out from their
    // counts after the parse.
    auto* width = AddWhole(&app, "--width", o.width, 180, 8000,
                           "Window width in pixels (default: the last size, else 9:16 to fit the screen)");
    auto* height = AddWhole(&app, "--height", o.height, 320, 8000, "Window height in pixels");
    const std::string seedHelp = "Seed of the game's random generator (0 to 18446744073709551615)";
    AddWhole(&app, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(), seedHelp);
    AddWhole(&app, "--level", o.level, 1, kMaxLevel,
             "Start on this level (sets the saved progress to the level before it)");
    // ExistingFile makes a missing path a parse error, so the run ends with exit code 2 before a
    // level is loaded.
    app.add_option("--level-file", o.levelFile, "Play this level file for every level (for designers)")
        ->check(CLI::ExistingFile);
    app.add_option("--log-file", o.logFile, "Write the debug log to this file");
    app.add_flag("--verbose", o.verbose, "Echo every debug-log line to standard error");
    const std::string devHelp =
        "Developer tools (always on in developer builds): the developer popup (level jump, win, boosters, "
        "coins) "
        "with its keys W and H, and in the window F3 and C";
    app.add_flag("--dev", o.dev, devHelp);
    const std::string adsHelp =
        "Simulated ad and analytics SDKs: key=value (repeatable), e.g. fill=0.5, latency=2, fail=0.2, "
        "revenue=0.01, online=false, bid=0.8, duration=5; see config/sdk-settings.json";
    const std::string consentHelp =
        "Answer the consent dialog: accept, deny, or error (the consent update fails)";
    app.add_option("--ads", o.ads, adsHelp);
    app.add_option("--consent", o.consent, consentHelp)->check(CLI::IsMember({"accept", "deny", "error"}));
    const std::string colourBlindHelp =
        "Colour-blind mode: a symbol for each colour on screws and boxes (also a setting)";
    app.add_flag("--colour-blind", o.colourBlind, colourBlindHelp);
    // One list feeds both the help text and the IsMember checks of the window, play and
    // screenshot, so what is shown and what is accepted can't drift apart.
    std::vector<std::string> languageCodes;
    for (const engine::Language& l : engine::Languages::All()) languageCodes.push_back(l.code);
    // The pseudo language is appended by hand so that --language accepts it next to the codes from
    // Languages::All().
    languageCodes.push_back(engine::Languages::kPseudo);
    const std::string languageHelp =
        "Show the game in this language for this run (also a setting): " + Join(languageCodes) +
        " (pseudo: every text accented and 40% longer)";
    app.add_option("--language", o.language, languageHelp)
        ->check(CLI::IsMember(languageCodes))
        ->type_name("CODE");

    // A sub-command's options are built only when a word of the command line names it (help shows them
    // all): a word that is not there never selects a sub-command, and a headless play is over in a few
    // milliseconds, a good share of which went to building options it never reads.
    const bool help = std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* w) {
        return std::strcmp(w, "-h") == 0 || std::strcmp(w, "--help") == 0 ||
               std::strcmp(w, "--help-all") == 0;
    });
    // Compares whole arguments at any position, so a command's name given as an option's value, as
    // in "--log-file play", builds that sub-command too. That costs only time: app.parse decides
    // what was selected.
    const auto named = [&](const char* command) {
        return help || std::any_of(argv + std::min(argc, 1), argv + argc,
                                   [&](const char* w) { return std::strcmp(w, command) == 0; });
    };
    const std::string runLevelHelp =
        "Level number to play (default: the one after the saved progress); choosing it never changes the "
        "saved progress";
    // These stay null when the sub-command was not built, so they must be tested before use after
    // the parse.
    CLI::App* play = nullptr;
    CLI::App* shot = nullptr;
    CLI::App* events = nullptr;
    if (named("play")) {
        // CLI11 gives the words after "play" to the sub-command, and an option known only to the
        // main app is not found there. That is why --seed, --ads, --language and others are
        // declared again, bound to the same fields. A new shared option needs the same treatment
        // in each sub-command that should accept it.
        play = app.add_subcommand("play", "Play a level without a window and print the result as JSON");
        // required() turns "pinfall play" without --headless into a parse error.
        play->add_flag("--headless", o.headless, "Run without a window (required)")->required();
        AddWhole(play, "--level", o.level, 1, kMaxLevel, runLevelHelp);
        play->add_option("--level-file", o.levelFile,
                         "Play this level file instead (as level N with --level)")
            ->check(CLI::ExistingFile);
        // The pointer is kept because --script and --boosters below refer to it: a script and a
        // bot can't be combined, and boosters without a bot are refused.
        auto* bot =
            play->add_option("--bot", o.bot, kBotHelp)->check(CLI::IsMember(nGame::nTools::PlayerNames()));
        play->add_option("--script", o.script,
                         "Tap script: one '<game seconds> <world x> <world y>' per line")
            ->excludes(bot)
            ->check(CLI::ExistingFile);
        play->add_flag("--boosters", o.boosters,
                       "Let the greedy bot use boosters (it presses their buttons and buys in the shop like "
                       "a player)")
            ->needs(bot);
        AddWhole(play, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(), seedHelp);
        // Parsed into the field that MaxWallSeconds multiplies, so raising this limit also raises
        // the default wall-clock limit.
        AddReal(play, "--max-seconds", o.maxSeconds, 0, kMaxGameSeconds, true,
                "Stop with result \"timeout\" after this much game time (up to 86400)");
        AddReal(play, "--max-wall-seconds", o.maxWallSeconds, 0, 10 * kMaxGameSeconds, true,
                "Also stop with \"timeout\" after this much real time (default: ten times --max-seconds, at "
                "least 60)");
        play->add_option(
            "--data-dir", o.dataDir,
            "Use (and update) the saved progress in this folder; without it the run starts as a new "
            "player and saves nothing");
        play->add_option("--log-file", o.logFile,
                         "Write the debug log: '<seconds>\\t<frame>\\t<message>' per line");
        play->add_flag("--verbose", o.verbose, "Echo every debug-log line to standard error");
        play->add_flag("--dev", o.dev, devHelp);
        play->add_option("--ads", o.ads, adsHelp);
        play->add_option("--consent", o.consent, consentHelp)
            ->check(CLI::IsMember({"accept", "deny", "error"}));
        play->add_flag("--colour-blind", o.colourBlind, colourBlindHelp);
        play->add_option("--language", o.language, languageHelp)
            ->check(CLI::IsMember(languageCodes))
            ->type_name("CODE");
    }
    if (named("screenshot")) {
        shot = app.add_subcommand("screenshot", "Render the board without a window into a PNG file");
        AddWhole(shot, "--level", o.level, 1, kMaxLevel, runLevelHelp);
        shot->add_option("--level-file", o.levelFile,
                         "Render this level file instead (as level N with --level)")
            ->check(CLI::ExistingFile);
        shot->add_option("--out", o.out, "PNG file to write (replaced only once the whole image is written)")
            ->required();
        AddReal(shot, "--at", o.at, 0, 3600, false,
                "Game seconds after the level starts (default 1, up to 3600)");
        // Declared before --bot, the other way round from play, since excludes needs an option
        // that already exists. CLI11 applies the exclusion in both directions, so the effect is
        // the same.
        auto* shotScript = shot->add_option("--script", o.script, "Tap script played before the shot")
                               ->check(CLI::ExistingFile);
        auto* shotBot = shot->add_option("--bot", o.bot, std::string(kBotHelp) + " until the shot")
                            ->check(CLI::IsMember(nGame::nTools::PlayerNames()))
                            ->excludes(shotScript);
        shot->add_flag("--boosters", o.boosters, "Let the greedy bot use boosters")->needs(shotBot);
        // Parsed by a callback because one argument fills two fields. Both are written only after
        // the whole text has passed, so without --size the defaults of 1080 and 1920 stay.
        shot->add_option(
                "--size",
                [&o](const CLI::results_t& r) {
                    const std::string s = r.empty() ? std::string() : r.back();
                    const auto x = s.find('x');
                    int w = 0, h = 0;
                    const char* end = s.data() + s.size();
                    // Each from_chars must stop exactly at the end of its part: "1080x1920" splits
                    // at index 4 and passes, while "1080x1920px" stops at the "p" and fails. The
                    // tests on x come first, so an absent, leading or trailing "x" never reaches
                    // the number reading. A number too large for int leaves w or h at 0, which the
                    // lower bounds then refuse.
                    const bool ok = x != std::string::npos && x > 0 && x + 1 < s.size() &&
                                    std::from_chars(s.data(), s.data() + x, w).ptr == s.data() + x &&
                                    std::from_chars(s.data() + x + 1, end, h).ptr == end && w >= 90 &&
                                    h >= 160 && w <= 8000 && h <= 8000;
                    // ValidationError is a ParseError, so throwing it from the callback ends in
                    // the catch below with the same message format and exit code 2 as other bad
                    // arguments.
                    if (!ok)
                        throw CLI::ValidationError(
                            "--size",
                            "must be WIDTHxHEIGHT, 90x160 to 8000x8000, got " + MessageText::Quote(s));
                    o.shotWidth = w;
                    o.shotHeight = h;
                    return true;
                },
                "Image size WxH (default 1080x1920)")
            ->type_name("WxH");
        AddWhole(shot, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(), seedHelp);
        shot->add_option("--ads", o.ads, adsHelp);
        shot->add_option("--consent", o.consent, consentHelp)
            ->check(CLI::IsMember({"accept", "deny", "error"}));
        shot->add_option("--data-dir", o.dataDir,
                         "Saved progress to show (default: a new player); never changed");
        shot->add_flag("--colour-blind", o.colourBlind, colourBlindHelp);
        shot->add_option("--language", o.language, languageHelp)
            ->check(CLI::IsMember(languageCodes))
            ->type_name("CODE");
        shot->add_option("--simulate", o.simulate,
                         "Save the shot as a player with this colour blindness sees it: "
                         "deuteranopia or protanopia")
            ->check(CLI::IsMember({"deuteranopia", "protanopia"}));
        shot->add_flag("--dev", o.dev, devHelp);
        shot->add_option(
            "--layout-report", o.layoutReport,
            "Also write the shot's layout as JSON: screw diameters, touch targets and text sizes in "
            "pixels (docs/phone-layout.md)");
        // Names() supplies both the help and the check, so a popup added to PopupPreview is
        // offered here without a change.
        shot->add_option(
                "--popup", o.popup,
                "Open a popup over the board before the shot: " + Join(nGame::nTools::PopupPreview::Names()))
            ->check(CLI::IsMember(nGame::nTools::PopupPreview::Names()));
    }
    if (named("events")) {
        events = app.add_subcommand("events", "Print the analytics events recorded in the data folder");
        events->add_option("--data-dir", o.dataDir, "Data folder to read");
        events->add_flag("--follow", o.follow, "Keep printing new events as they arrive");
    }
    // These commands declare their own options on app, so they must be added before app.parse
    // runs. They get o as well, and the chain at the end of this function does not set o.command
    // for them.
    if (named("edit")) AddEditCommand(app, o);
    if (named("validate")) AddValidateCommand(app, o);
    if (named("screenshots")) AddScreenshotsCommand(app, o);
    if (named("generate")) AddGenerateCommand(app, o);
    if (named("difficulty")) AddDifficultyCommand(app, o);
    if (named("solve")) AddSolveCommand(app, o);

    // Zero is allowed because the plain call opens the window; more than one sub-command is an
    // error.
    app.require_subcommand(0, 1);
    // Help and version requests arrive as exceptions derived from ParseError. Their handlers must
    // stand before the ParseError one, which would otherwise report them as errors with code 2.
    // app.exit prints the requested text and returns 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        PrintError(std::string(e.what()) + "\nRun 'pinfall --help' for the command line.");
        return 2;
    }
    // The stand-ins would only log a bad setting and run on without it; refuse it here instead.
    for (const std::string& flag : o.ads) {
        // A fresh object for each flag judges every setting by itself, and what is applied here is
        // thrown away. o.ads keeps the original texts for the run.
        engine::sdk::SimSettings scratch;
        std::string error;
        if (!scratch.ApplyFlag(flag, error)) {
            PrintError("--ads: " + error + "\nRun 'pinfall --help' for the command line.");
            return 2;
        }
    }
    // Counts the options instead of comparing values, because --width 540 equals the default and
    // still has to count as given. One of the two is enough; the other field keeps its default.
    o.sizeGiven = width->count() > 0 || height->count() > 0;
    // The first test asks whether the sub-command was built, the second whether the parser
    // selected it. With none of the three selected, o.command is left as it was.
    if (play && *play)
        o.command = Command::Play;
    else if (shot && *shot)
        o.command = Command::Screenshot;
    else if (events && *events)
        o.command = Command::Events;
    return std::nullopt;
}

}  // namespace pinfall
