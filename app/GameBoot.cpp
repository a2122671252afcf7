#include "app/GameBoot.h"

#include "app/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "game/GameSetup.h"
#include "game/ads/AdsSetup.h"

namespace pinfall {

namespace fs = std::filesystem;

BootResult BootGame(const Options& o, const fs::path& assetsDir, engine::Logger& log, bool headless,
                    int screenWidth, int screenHeight) {
    BootResult r;
    nGame::GameOptions game;
    game.headless = headless;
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

    engine::WorldConfig cfg;
    cfg.assetsDir = assetsDir;
    cfg.seed = o.seed;
    cfg.log = &log;
    cfg.headless = headless;
    cfg.screenWidth = screenWidth;
    cfg.screenHeight = screenHeight;
    // Only the window makes sound; headless runs hear the same sounds through the audio service's reports.
    cfg.audioDevice = !headless;
    const DataDirChoice data = ResolveDataDir(o.dataDir);
    // A headless run touches saved progress only in a folder it was pointed at: by default it plays as a
    // new player and keeps nothing, so it repeats exactly and never changes a player's game.
    if (!headless || data.explicitlyChosen) {
        cfg.prefs = engine::Prefs::Open(data.path / "prefs.db", &log);
    } else {
        cfg.prefs = engine::Prefs::InMemory();
    }
    if (o.level) cfg.prefs->SetString("PlayingLevel", std::to_string(*o.level - 1));
    // Like the settings switch, and it stays on for later runs until the player turns it off.
    if (o.colourBlind) cfg.prefs->SetString("ColorBlind", "true");

    r.world = std::make_unique<engine::World>(std::move(cfg));
    if (!headless) r.world->GetServices().GetHaptics().Open();
    nGame::RegisterGame(*r.world, game);
    nGame::nAds::AdsOptions ads;
    ads.consent = o.consent;
    ads.adsFlags = o.ads;
    ads.dataDir = data.path;
    // The SDK stand-ins write their records where the store lives, and only there.
    ads.writeFiles = !headless || data.explicitlyChosen;
    ads.headless = headless;
    nGame::nAds::InstallAds(*r.world, ads);
    r.world->GetScenes().LoadScene(headless ? nGame::kDirectBootScene : nGame::kLoadingScene);
    return r;
}

}  // namespace pinfall
