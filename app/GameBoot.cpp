#include "app/GameBoot.h"

#include "app/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/GameSetup.h"

namespace pinfall {

namespace fs = std::filesystem;

BootResult BootGame(const Options& o, const fs::path& assetsDir, engine::Logger& log, bool headless,
                    int screenWidth, int screenHeight) {
    BootResult r;
    nGame::GameOptions game;
    game.headless = headless;
    game.developer = DeveloperTools(o);
    if (o.levelFile) {
        std::string error;
        if (!nGame::ValidateLevelFile(*o.levelFile, assetsDir, error)) {
            r.error = error;
            return r;
        }
        game.levelFile = fs::absolute(*o.levelFile);
    } else if (o.level) {
        const fs::path file = nGame::LevelFilePath(assetsDir, *o.level);
        if (!fs::exists(file)) {
            r.error = "there is no level " + std::to_string(*o.level) + " (" + file.string() + " is missing)";
            return r;
        }
    }

    nGame::StartOptions start;
    engine::WorldConfig& cfg = start.world;
    cfg.assetsDir = assetsDir;
    cfg.seed = o.seed;
    cfg.log = &log;
    cfg.headless = headless;
    cfg.screenWidth = screenWidth;
    cfg.screenHeight = screenHeight;
    // Only the window makes sound; headless runs hear the same sounds through the audio service's reports.
    cfg.audioDevice = !headless;
    const DataDirChoice data = ResolveDataDir(o.dataDir);
    const bool ownData = data.explicitlyChosen && !o.newPlayer;
    // A headless run touches saved progress only in a folder it was pointed at: by default it plays as a
    // new player and keeps nothing, so it repeats exactly and never changes a player's game.
    if (!headless || ownData) {
        cfg.prefs = engine::Prefs::Open(data.path / "prefs.db", &log);
    } else {
        cfg.prefs = engine::Prefs::InMemory();
    }
    // Like the settings switch, and it stays on for later runs until the player turns it off.
    if (o.colourBlind) cfg.prefs->SetString("ColorBlind", "true");
    start.level = o.level;
    start.game = game;
    start.withAds = true;
    start.ads.consent = o.consent;
    start.ads.adsFlags = o.ads;
    start.ads.dataDir = data.path;
    // The SDK stand-ins write their records where the store lives, and only there.
    start.ads.writeFiles = !headless || ownData;
    start.ads.headless = headless;
    start.scene = headless ? nGame::kDirectBootScene : nGame::kLoadingScene;
    r.world = nGame::StartGame(std::move(start));
    if (!headless) r.world->GetServices().GetHaptics().Open();
    return r;
}

}  // namespace pinfall
