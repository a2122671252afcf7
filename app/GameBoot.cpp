#include "app/GameBoot.h"

#include <optional>

#include "app/Paths.h"
#include "engine/i18n/Languages.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/GameSetup.h"
#include "game/tools/GeneratedLevels.h"

namespace pinfall {

namespace fs = std::filesystem;

BootResult BootGame(const Options& o, const fs::path& assetsDir, engine::Logger& log, bool headless,
                    int screenWidth, int screenHeight) {
    BootResult r;
    nGame::GameOptions game;
    game.headless = headless;
    game.levelRecord = o.levelRecord;
    game.developer = DeveloperTools(o);
    game.colourBlind = o.colourBlind;
    game.language = o.language;
    game.systemLanguage = engine::Languages::FirstMatch(o.locales);
    // Counting the level files lists their folder; a play from a record in memory never needs it.
    std::optional<int> counted = o.shippedLevels;
    const auto shipped = [&] {
        if (!counted) counted = nGame::LastShippedLevel(assetsDir);
        return *counted;
    };
    if (o.levelFile) {
        // Read once for the whole start: the check and every load of the level use this record.
        auto record = std::make_shared<nGame::nGameComponent::nLevel::LevelRecord>();
        std::string error;
        if (!nGame::ReadLevelFile(*o.levelFile, assetsDir, *record, error)) {
            r.error = error;
            return r;
        }
        game.levelRecord = std::move(record);
    } else if (o.level && !o.levelRecord && *o.level <= shipped()) {
        // Levels past the shipped ones are made on the fly; a shipped one must have its file.
        const fs::path file = nGame::LevelFilePath(assetsDir, *o.level);
        if (!o.shippedLevels && !fs::exists(file)) {
            r.error = "there is no level " + std::to_string(*o.level) + " (" + file.string() + " is missing)";
            return r;
        }
    }

    // Past the shipped levels the generator makes them; only the window makes the next one ahead.
    if (!game.levelRecord) {
        auto generated = std::make_shared<nGame::nTools::GeneratedLevels>();
        generated->Configure(assetsDir, shipped() + 1);
        game.levelSource = std::move(generated);
    }
    game.makeAhead = !headless;

    const DataDirChoice data = ResolveDataDir(o.dataDir);
    const bool ownData = data.explicitlyChosen && !o.newPlayer;
    // A headless run touches saved progress only in a folder it was pointed at: by default it plays as a
    // new player and keeps nothing, so it repeats exactly and never changes a player's game.
    nGame::StartOptions start = nGame::HeadlessStartOptions(assetsDir, o.seed, &log, o.level);
    engine::WorldConfig& cfg = start.world;
    cfg.headless = headless;
    cfg.screenWidth = screenWidth;
    cfg.screenHeight = screenHeight;
    // Only the window makes sound; headless runs hear the same sounds through the audio service's reports.
    cfg.audioDevice = !headless;
    if (o.command == Command::Screenshot && ownData) {
        // A screenshot shows saved progress and never changes it, whatever a bot does before the shot.
        cfg.prefs = engine::Prefs::OpenReadOnly(StoreFile(data.path), &log);
    } else if (!headless || ownData) {
        cfg.prefs = engine::Prefs::Open(StoreFile(data.path), &log);
    }
    // Headless commands play the chosen level for this run only; the window starts the player there.
    if (o.level && headless) {
        game.level = *o.level;
        start.level.reset();
    }
    start.game = game;
    start.ads.consent = o.consent;
    start.ads.adsFlags = o.ads;
    start.ads.dataDir = data.path;
    // The SDK stand-ins write their records where the store lives, and only there.
    start.ads.writeFiles = (!headless || ownData) && o.command != Command::Screenshot;
    start.ads.headless = headless;
    start.scene = headless ? nGame::kDirectBootScene : nGame::kLoadingScene;
    r.world = nGame::StartGame(std::move(start));
    if (!headless) r.world->GetServices().GetHaptics().Open();
    return r;
}

}  // namespace pinfall
