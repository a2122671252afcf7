#pragma once
// The headless commands: play a level by bot or script and report, or render a screenshot.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/TapScript.h"

namespace engine {
class Logger;
}

namespace pinfall {

// One level played headless to its end.
struct PlayOutcome {
    std::string result;        // "win", "lose" or "timeout"; empty when the level could not start
    std::string error;         // why it could not start (a broken or missing level, ...)
    int level = 0;             // the level number shown
    int taps = 0;              // taps the board received
    int tapsIgnored = 0;       // taps a platform overlay or a UI element took before the board saw them
    bool wallStopped = false;  // stopped by the wall-time bound (result "timeout")
    double gameSeconds = 0;    // rounded to milliseconds
    long frames = 0;
    int boostersUsed = 0;  // boosters the bot spent
    // The stored progress when the run ended: levels completed, coins, hearts.
    int completed = 0, coins = 0, hearts = 0;
    int parked = 0;                  // screws that went through the holding row
    int peakHolding = 0;             // the most holding slots taken at once
    double meanHolding = 0;          // holding slots taken, on average over the frames played
    std::vector<ScriptTap> botTaps;  // the bot's taps as a script that replays them
    bool Won() const { return result == "win"; }
};

// Plays the level of `options` (level or levelFile, seed, dataDir, ads, consent) at fixed 1/60 s steps,
// tapping as the bot (`options.bot`) or the script says, until it is won or lost or `options.maxSeconds`
// of game time (or MaxWallSeconds of real time) have passed. The world is its own, so calls on separate
// threads do not meet once the game keeps no process-wide state.
PlayOutcome PlayHeadless(const Options& options, const std::filesystem::path& assetsDir, engine::Logger& log,
                         std::vector<ScriptTap> script = {});
// The outcome as the one-line JSON object `play --headless` prints.
std::string OutcomeJson(const PlayOutcome& outcome);

int RunHeadlessPlay(const Options& options, const std::filesystem::path& assetsDir);
int RunScreenshot(const Options& options, const std::filesystem::path& assetsDir);

}  // namespace pinfall
