// The audio service on SDL's dummy sound driver (the tests' environment sets it): what the device is
// told for each group's volume and mute, while an ad holds the platform volume down, in the
// background, and what happens on a machine without any sound device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerOutput.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace {

using engine::AudioGroup;

// Gives a test its own World with an open sound device, a captured log and a list of the effects
// reported as played.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capture is on before the World exists, so lines written while the device opens are kept
        // too.
        _log.EnableCapture(true);
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        cfg.log = &_log;
        cfg.audioDevice = true;
        world = std::make_unique<engine::World>(std::move(cfg));
        // device() dereferences the output, which is null without a device. A fatal failure in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(audio().HasDevice()) << "the dummy sound driver should always open";
        audio().onEffectPlayed.Subscribe([this](const std::string& n) { played.push_back(n); });
    }
    engine::Audio& audio() { return world->GetAudio(); }
    const engine::MixerOutput& device() { return *audio().GetOutput(); }

    // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
    // order, so the log outlives the world.
    engine::Logger _log;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> played;
};

TEST_F(AudioTest, EffectsAndMusicReachTheDeviceAtTheirGroupsLevels) {
    EXPECT_TRUE(device().HasEffect("click"));
    EXPECT_FALSE(device().HasEffect("music_calm"));  // streamed, not loaded whole
    audio().PlayMusic("music_calm");
    EXPECT_TRUE(device().IsMusicPlaying());
    // SDL_mixer's scale ends at 128 and half of it is 64: 0.7 * 64 = 44.8, rounded to 45.
    EXPECT_EQ(device().MusicVolume(),
              45);  // the music sits under the effects by default (0.7), at half level

    audio().SetVolume(AudioGroup::Effects, 0.5f);
    audio().PlayEffect("click");
    EXPECT_EQ(played, std::vector<std::string>{"click"});
    EXPECT_GE(device().PlayingChannels(), 1);
    // 0.5 * 64 = 32, read from channel 0.
    EXPECT_EQ(device().EffectsVolumeOf(0), 32);

    struct Case {
        AudioGroup group;
        bool muted;
        float volume;
        float level;
    };
    const Case cases[] = {
        {AudioGroup::Music, true, 0.7f, 0},
        {AudioGroup::Music, false, 0.25f, 0.25f},
        {AudioGroup::Effects, true, 1, 0},
        {AudioGroup::Effects, false, 1, 1},
    };
    // The rows run in order on the same audio object: the muted row of a group comes first, and
    // the next one must bring the sound back at its new volume.
    for (const Case& c : cases) {
        audio().SetVolume(c.group, c.volume);
        audio().SetMuted(c.group, c.muted);
        EXPECT_FLOAT_EQ(audio().GetOutputLevel(c.group), c.level);
        if (c.group == AudioGroup::Music) {
            // Adding 0.5 before the cast rounds to the nearest step: 0.25 gives 16.5 and so 16, a
            // muted group gives 0.
            EXPECT_EQ(device().MusicVolume(), static_cast<int>(c.level * 64 + 0.5f));
            EXPECT_EQ(device().IsMusicPaused(), c.muted);  // silent music holds its place
        } else {
            EXPECT_EQ(device().EffectsVolumeOf(0), static_cast<int>(c.level * 64 + 0.5f));
        }
    }
    // Paused music still counts as playing, so the mute in the first row has not ended the track.
    EXPECT_TRUE(device().IsMusicPlaying());
}

TEST_F(AudioTest, AMutedGroupPlaysNothingAndTheOtherGroupPlaysOn) {
    audio().PlayMusic("music_calm");
    audio().SetMuted(AudioGroup::Effects, true);
    audio().PlayEffect("click");
    // A muted effect is not reported through onEffectPlayed either.
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(device().IsMusicPaused());
    audio().SetMuted(AudioGroup::Effects, false);
    audio().SetMuted(AudioGroup::Music, true);
    // Same frame and same name as the muted request above: a swallowed effect does not use up the
    // one play a name gets in a frame.
    audio().PlayEffect("click");
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(device().IsMusicPaused());
}

TEST_F(AudioTest, ThePlatformVolumeSilencesEverythingUntilItComesBack) {
    // A full-screen ad sets the platform volume to 0 while it shows, and back to 1 when it closes.
    audio().PlayMusic("music_calm");
    // The change reaches both groups and the device at once, with no frame stepped.
    world->GetServices().SetAudioVolume(0);
    EXPECT_EQ(audio().GetOutputLevel(AudioGroup::Effects), 0);
    EXPECT_EQ(audio().GetOutputLevel(AudioGroup::Music), 0);
    EXPECT_TRUE(device().IsMusicPaused());
    EXPECT_EQ(device().EffectsVolumeOf(0), 0);
    audio().PlayEffect("click");
    EXPECT_TRUE(played.empty());

    world->GetServices().SetAudioVolume(1);
    EXPECT_FALSE(device().IsMusicPaused());
    // Back at 45 without setting the group again: the platform volume lowers the output and leaves
    // the group's own 0.7 untouched.
    EXPECT_EQ(device().MusicVolume(), 45);
    audio().PlayEffect("click");
    EXPECT_EQ(played.size(), 1u);
    // The player's mute outlives the ad.
    audio().SetMuted(AudioGroup::Music, true);
    // Two separate reasons now silence the music; lifting the platform's one must not lift the
    // player's.
    world->GetServices().SetAudioVolume(0);
    world->GetServices().SetAudioVolume(1);
    EXPECT_TRUE(device().IsMusicPaused());
}

// The web page ships its sounds as Ogg Vorbis: they load and play as the WAV files do, and a compressed
// copy wins over a plain file of the same name (here one that is no sound at all).
TEST(AudioFilesTest, OggVorbisSoundsLoadAndWinOverAWavOfTheSameName) {
    // Declared before the world so that it outlives it.
    engine::Logger log;
    log.EnableCapture(true);
    engine::WorldConfig cfg;
    cfg.assetsDir = std::string(PINFALL_FIXTURES_DIR) + "/ogg-assets";
    cfg.log = &log;
    cfg.audioDevice = true;
    engine::World world(std::move(cfg));
    const engine::MixerOutput* device = world.GetAudio().GetOutput();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->HasEffect("click"));
    EXPECT_FALSE(device->HasEffect("music_short"));
    world.GetAudio().PlayMusic("music_short");
    EXPECT_TRUE(device->IsMusicPlaying());
    // A line that begins with "Audio:" is a complaint from the sound code, so loading both formats
    // must leave none; rfind with position 0 matches the start of the line.
    for (const std::string& line : log.CapturedMessages())
        EXPECT_EQ(line.rfind("Audio:", 0), std::string::npos) << line;
}

// The page fetches its music after the first frame: asked for before its file is there, the music
// starts when the file comes, and an effect that comes then is loaded.
TEST(AudioFilesTest, MusicAskedForBeforeItsFileCameStartsWhenItComes) {
    namespace fs = std::filesystem;
    const fs::path fixture = std::string(PINFALL_FIXTURES_DIR) + "/ogg-assets";
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pinfall-later-sounds-" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    // Stems are compared without the extension, so every format of the two late sounds is held
    // back.
    for (const auto& e : fs::directory_iterator(fixture / "sounds"))
        if (e.path().stem() != "music_short" && e.path().stem() != "click")
            fs::copy_file(e.path(), dir / "sounds" / e.path().filename());
    engine::Logger log;
    log.EnableCapture(true);
    engine::WorldConfig cfg;
    cfg.assetsDir = dir.string();
    cfg.log = &log;
    cfg.audioDevice = true;
    {
        // The world lives in an inner block, so its device and any streamed file are closed before
        // the folder is deleted.
        engine::World world(std::move(cfg));
        const engine::MixerOutput* device = world.GetAudio().GetOutput();
        ASSERT_NE(device, nullptr);
        world.GetAudio().PlayMusic("music_short");
        EXPECT_FALSE(device->IsMusicPlaying());
        // Looking again while the file is still absent must neither start anything nor forget the
        // request.
        world.GetAudio().SoundsArrived();  // nothing new yet
        EXPECT_FALSE(device->IsMusicPlaying());
        for (const char* name : {"music_short", "click"})
            for (const auto& e : fs::directory_iterator(fixture / "sounds"))
                if (e.path().stem() == name) fs::copy_file(e.path(), dir / "sounds" / e.path().filename());
        // PlayMusic is not called a second time: the name asked for earlier is remembered and
        // starts now.
        world.GetAudio().SoundsArrived();
        EXPECT_TRUE(device->IsMusicPlaying());
        EXPECT_TRUE(device->HasEffect("click"));
        // A sound that is merely late must not be logged as one that cannot be loaded.
        for (const std::string& line : log.CapturedMessages())
            EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
    fs::remove_all(dir);
}

TEST_F(AudioTest, InTheBackgroundNothingPlays) {
    audio().PlayMusic("music_calm");
    // Pausing takes hold inside the call, before another frame runs.
    world->SendApplicationPause(true);
    EXPECT_TRUE(device().IsMusicPaused());
    audio().PlayEffect("click");
    EXPECT_TRUE(played.empty());
    world->SendApplicationPause(false);
    EXPECT_FALSE(device().IsMusicPaused());
    audio().PlayEffect("click");
    // One play, not two: the effect asked for in the background was dropped, not saved up for the
    // return.
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(AudioTest, TheSameEffectTwiceInOneFramePlaysOnceAndAnUnknownOneWarnsOnce) {
    audio().PlayEffect("slot_box");
    audio().PlayEffect("slot_box");
    audio().PlayEffect("slot_hold");
    // The limit of one play per name lasts for a single frame. The second slot_box is dropped,
    // slot_hold has its own name, and after this step slot_box plays again.
    world->StepFrames(1);
    audio().PlayEffect("slot_box");
    EXPECT_EQ(played, (std::vector<std::string>{"slot_box", "slot_hold", "slot_box"}));

    audio().PlayEffect("no_such_sound");
    audio().PlayEffect("no_such_sound");
    EXPECT_EQ(_log.CountCaptured("Audio: no sound named 'no_such_sound'"), 1);
    // The unknown name is not reported as played, so the three from before remain.
    EXPECT_EQ(played.size(), 3u);
}

TEST(AudioNoDeviceTest, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOnSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because setenv may invalidate the pointer getenv returned; that
    // pointer is used below just to tell whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Logger log;
    log.EnableCapture(true);
    engine::WorldConfig cfg;
    cfg.assetsDir = PINFALL_ASSETS_DIR;
    cfg.log = &log;
    cfg.audioDevice = true;
    // The device is opened while the World is built, so the bad driver name has to be in place
    // here.
    auto world = std::make_unique<engine::World>(std::move(cfg));
    // The environment belongs to the whole process, so it is put back at once, or later tests
    // would find no device.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    engine::Audio& audio = world->GetAudio();
    EXPECT_FALSE(audio.HasDevice());
    int lines = 0;
    for (const std::string& m : log.CapturedMessages())
        if (m.rfind("Audio: no sound device (", 0) == 0) ++lines;
    EXPECT_EQ(lines, 1);
    std::vector<std::string> played;
    audio.onEffectPlayed.Subscribe([&](const std::string& n) { played.push_back(n); });
    audio.PlayMusic("music_calm");
    audio.PlayEffect("click");
    audio.SetMuted(AudioGroup::Music, true);
    world->GetServices().SetAudioVolume(0);
    world->StepFrames(2);
    // Game code that listens for played effects works the same without a device. The click came
    // before the platform volume dropped, and the mute concerns the other group.
    EXPECT_EQ(played, std::vector<std::string>{"click"});
    // The chosen track is remembered even though it is muted and cannot be heard.
    EXPECT_EQ(audio.GetMusic(), "music_calm");
}

}  // namespace
