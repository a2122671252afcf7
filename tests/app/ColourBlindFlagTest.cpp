// --colour-blind shows the colour symbols for one run and leaves the player's stored switch alone; the
// settings switch is what the game keeps. A simulated-vision screenshot writes only its picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameBoot.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/component/ColorSymbols.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/SettingSwitch.h"
#include "tests/support/CliRun.h"

namespace fs = std::filesystem;
using nGame::nController::PersistentData;

namespace {

const fs::path kAssets = PINFALL_ASSETS_DIR;

// The process id keeps test processes running at the same time apart. Ids are reused, so a folder
// left under the same name is removed first.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pinfall-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One headless game booted inside the test process on a given data folder. The tests put each run
// in its own block, so its world is gone before the store is read from disk or the next run
// starts.
struct GameRun {
    // Declared before boot, so it is destroyed after it and outlives the world that was given it.
    engine::Logger log;
    pinfall::BootResult boot;

    GameRun(const fs::path& data, bool flag) {
        pinfall::Options o;
        o.command = pinfall::Command::Play;
        o.headless = true;
        o.dataDir = data.string();
        o.levelFile = (fs::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json").string();
        o.colourBlind = flag;
        boot = pinfall::BootGame(o, kAssets, log, true, 1080, 1920);
        // A failed boot leaves no world; World() dereferences it unchecked, so a test has to check
        // boot.world first.
        if (boot.world) boot.world->StepFrames(10);
    }
    engine::World& World() { return *boot.world; }
    bool Symbols() { return nGame::nGameComponent::ColorSymbols::Of(World()).IsOn(); }
    // Index 3 is the switch that turns the colour symbols on and off.
    nGame::nUI::SettingSwitch& Switch() { return *nGame::nUI::PopupSetting::gInstance(World())->switches[3]; }
};

// Reads the file itself, not a running game's view of it; "(none)" marks a missing key.
std::string Stored(const fs::path& data) {
    return engine::Prefs::Open(data / "prefs.db")->GetString("ColorBlind", "(none)");
}

TEST(ColourBlindFlag, ShowsTheSymbolsForThisRunAndStoresNothing) {
    const fs::path data = FreshDir("colour-blind");
    {
        GameRun flagged(data, true);
        ASSERT_TRUE(flagged.boot.world) << flagged.boot.error;
        EXPECT_TRUE(flagged.Symbols());
        EXPECT_TRUE(flagged.Switch().GetCurrentState()) << "the switch shows what the board shows";
        // The switch reads as on, yet no preference may exist: the flag overrides what is shown
        // without passing for a choice of the player.
        EXPECT_FALSE(PersistentData::ColorBlind(flagged.World()).HasKey());
    }
    EXPECT_EQ(Stored(data), "(none)");
    {
        GameRun plain(data, false);
        EXPECT_FALSE(plain.Symbols()) << "the next run without the flag plays as the player chose";
    }

    // The player's own choice under the flag: turning the switch off hides them and is kept; on, too.
    {
        GameRun flagged(data, true);
        // The flag starts the switch at on, so this first click stores "false" and the second one
        // "true", which the last run then reads without the flag.
        flagged.Switch().OnClick();
        EXPECT_FALSE(flagged.Symbols());
        EXPECT_FALSE(flagged.Switch().GetCurrentState());
        EXPECT_EQ(flagged.World().GetPrefs().GetString("ColorBlind"), "false");
        flagged.Switch().OnClick();
        EXPECT_TRUE(flagged.Symbols());
    }
    EXPECT_EQ(Stored(data), "true");
    {
        GameRun plain(data, false);
        EXPECT_TRUE(plain.Symbols());
    }
    fs::remove_all(data);
}

TEST(ColourBlindFlag, ASimulatedScreenshotWritesOnlyItsPicture) {
    const fs::path home = FreshDir("simulate-home");
    const fs::path out = FreshDir("simulate-out");
    const char* keep = std::getenv("PINFALL_DATA_DIR");
    // Copied because setenv and unsetenv may invalidate what getenv returned; the pointer is still
    // tested later to tell an unset variable from an empty one.
    const std::string keepValue = keep ? keep : "";
    const char* keepXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdgValue = keepXdg ? keepXdg : "";
    ::unsetenv("PINFALL_DATA_DIR");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // With no data folder named, a store would go to the default place below XDG_DATA_HOME, which
    // is the empty home folder here.
    const pinfall::test::RunResult r =
        pinfall::test::Pinfall("screenshot --colour-blind --simulate deuteranopia --size 270x480 --out '" +
                               (out / "shot.png").string() + "'");
    // Restored before the first ASSERT, which leaves the test at once on failure and would pass
    // the changed environment on to later tests.
    if (keep) ::setenv("PINFALL_DATA_DIR", keepValue.c_str(), 1);
    if (keepXdg)
        ::setenv("XDG_DATA_HOME", keepXdgValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::is_empty(home)) << "no store, no SDK records";
    int files = 0;
    // The picture adds 1 and any other entry 100, so the sum is 1 only if the picture is alone;
    // one stray file beside it gives 101.
    for (const auto& e : fs::directory_iterator(out)) files += e.path().filename() == "shot.png" ? 1 : 100;
    EXPECT_EQ(files, 1);
    fs::remove_all(home);
    fs::remove_all(out);
}

}  // namespace
