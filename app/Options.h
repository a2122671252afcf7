#pragma once
// What the command line asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ToolOptions.h"
#include "game/component/level/LevelData.h"

namespace nGame::nTools {
class PlayBot;
}

namespace pinfall {

enum class Command {
    Window,
    Play,
    Screenshot,
    Events,
    Edit,
    Validate,
    Screenshots,
    Generate,
    Difficulty,
    Solve
};

struct Options {
    Command command = Command::Window;
    // shared
    std::optional<std::string> dataDir;
    std::optional<int> level;
    std::optional<std::string> levelFile;
    // A level in memory instead of the files (the generator's and the difficulty runs' candidates).
    std::shared_ptr<const nGame::nGameComponent::nLevel::LevelRecord> levelRecord;
    uint64_t seed = 1;
    std::optional<std::string> logFile;
    bool verbose = false;
    // Developer tools in a player build (developer builds always have them).
    bool dev = false;
    // ads and analytics stand-ins
    std::vector<std::string> ads;  // "key=value" overrides of the simulated SDKs
    std::string consent;           // "", "accept", "deny" or "error"
    bool colourBlind = false;      // colour-blind symbols on for this run; the stored switch stays as it is
    std::string language;          // --language: this run's language; the stored choice stays as it is
    // The device's preferred languages, best first (the window's locale, the browser's list); headless
    // runs leave it empty and show English, so they repeat on any machine.
    std::vector<std::string> locales;
    // How many levels ship, where the build counted them (the page, whose level files come after the
    // boot); otherwise the boot counts the files.
    std::optional<int> shippedLevels;
    // window
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // --width or --height: the remembered window size is not used
    // play
    bool headless = false;
    std::string bot;       // "" or a name nGame::nTools::CreateNamed knows
    double botNoise = 0;   // share of the greedy bot's taps that go to a random free screw instead
    uint64_t botSeed = 0;  // the player's and the noise's own draws
    // Makes the bot instead of `bot` (the solver's players without errors).
    std::function<std::unique_ptr<nGame::nTools::PlayBot>()> botFactory;
    bool boosters = false;  // the greedy bot may use (and buy) boosters
    std::optional<std::string> script;
    double maxSeconds = 600;
    std::optional<double> maxWallSeconds;  // default: ten times maxSeconds, at least 60
    bool newPlayer = false;                // play as a new player in memory, even when a data folder is set
    // screenshot
    std::string out;
    double at = 1.0;
    int shotWidth = 1080;
    int shotHeight = 1920;
    std::string simulate;  // "", "deuteranopia" or "protanopia": the shot as such a player sees it
    std::string popup;     // a popup opened over the board before the shot
    std::optional<std::string> layoutReport;  // JSON file of the shot's drawn sizes
    // events
    bool follow = false;
    // edit, validate, screenshots
    ToolOptions tools;
};

// True in developer builds (Debug) and with --dev.
inline bool DeveloperTools(const Options& o) {
#ifndef NDEBUG
    (void)o;
    return true;
#else
    return o.dev;
#endif
}

// Parses argv. Every number is read whole and range-checked (no NaN, no infinity, no trailing
// characters); --ads settings are checked against the SDK stand-ins' keys. Returns the exit code to
// stop with (0 after --help or --version, 2 for a bad argument, with the message already printed), or
// nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& out);

// Wall-clock seconds a headless run may take before it stops with "timeout".
double MaxWallSeconds(const Options& o);

// Prints "pinfall: <message>" on standard error, escaped and cut so bad input stays readable.
void PrintError(const std::string& message);

}  // namespace pinfall
