// The player's switches: each takes effect the moment it is written, and a restarted game comes back
// with them as they were left.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/services/Services.h"
#include "game/component/ColorSymbols.h"
#include "game/config/Sounds.h"
#include "game/controller/PersistentData.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::AudioGroup;
using nGame::nController::PersistentData;

class PlayerSettingsTest : public pinfall::test::HarnessTest {
protected:
    PlayerSettingsTest() : HarnessTest(pinfall::test::HarnessOptions::Screens()) {}

    // Holds what the engine is doing, not what is stored. Comparing the whole struct means that a
    // check on one switch also proves the other three did not move.
    struct Seen {
        bool effects, music, vibration, symbols;
        bool operator==(const Seen&) const = default;
    };
    // The audio flags say muted, so they are inverted to make true mean on throughout. The values
    // must stay in the order Seen declares them, since the struct is filled by position.
    Seen Now() {
        engine::Audio& audio = world->GetAudio();
        return {!audio.IsMuted(AudioGroup::Effects), !audio.IsMuted(AudioGroup::Music),
                world->GetServices().GetHaptics().IsEnabled(),
                nGame::nGameComponent::ColorSymbols::Of(*world).IsOn()};
    }
};

TEST_F(PlayerSettingsTest, AFreshGameHasSoundMusicAndVibrationOnAndNoSymbols) {
    Boot();
    EXPECT_EQ(Now(), (Seen{true, true, true, false}));
    EXPECT_EQ(world->GetAudio().GetMusic(), nGame::nConfig::Sounds::MUSIC);
    for (auto* v : {&PersistentData::Sound(*world), &PersistentData::Music(*world),
                    &PersistentData::Vibration(*world), &PersistentData::ColorBlind(*world)})
        EXPECT_FALSE(v->HasKey()) << "nothing is stored until the player flips a switch";
}

TEST_F(PlayerSettingsTest, EachSwitchActsAtOnceAndSurvivesARestart) {
    Boot();
    int buzzes = 0;
    world->GetServices().GetHaptics().onVibrate.Subscribe([&](float, int) { ++buzzes; });

    PersistentData::Sound(*world).Value(false);
    EXPECT_EQ(Now(), (Seen{false, true, true, false}));
    PersistentData::Music(*world).Value(false);
    EXPECT_EQ(Now(), (Seen{false, false, true, false}));
    PersistentData::Vibration(*world).Value(false);
    world->GetServices().GetHaptics().Vibrate(1, 50);
    // Vibrate was called directly on the service, so the switch must stop the buzz there and not
    // just at the game's own callers.
    EXPECT_EQ(buzzes, 0);
    PersistentData::ColorBlind(*world).Value(true);
    EXPECT_EQ(Now(), (Seen{false, false, false, true}));
    EXPECT_EQ(world->GetPrefs().GetString("Sound"), "false");
    EXPECT_EQ(world->GetPrefs().GetString("ColorBlind"), "true");

    Boot();  // the app closed and opened again on the same store
    EXPECT_EQ(Now(), (Seen{false, false, false, true}));
    PersistentData::Sound(*world).Value(true);
    PersistentData::Vibration(*world).Value(true);
    // Music was not switched back, so it stays off while its neighbours return.
    EXPECT_EQ(Now(), (Seen{true, false, true, true}));
    world->GetServices().GetHaptics().onVibrate.Subscribe([&](float, int) { ++buzzes; });
    world->GetServices().GetHaptics().Vibrate(1, 50);
    // Both handlers raise the same counter, so exactly 1 also shows that the one subscribed before
    // the restart is no longer called.
    EXPECT_EQ(buzzes, 1);
}

}  // namespace
