// The synthesiser: every shipped recipe becomes a file a player can hear (long enough, loud enough,
// no click where it starts or stops, a loop without a seam), and a broken recipe is refused by name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/synth/NoteLine.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/WavFile.h"

namespace {

// Uses EXPECT_TRUE because gtest's ASSERT macros need a function returning void. A failed parse is
// therefore reported here, and the caller's check on the number of sounds decides whether to go
// on.
std::vector<synth::Sound> ShippedRecipes() {
    std::ifstream f(PINFALL_RECIPES);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<synth::Sound> sounds;
    std::string error;
    EXPECT_TRUE(synth::ParseRecipes(text, sounds, error)) << error;
    return sounds;
}

// The largest jump between neighbouring samples: what a seam must stay under.
float LargestStep(const std::vector<float>& s) {
    // Stays 0 for fewer than two samples.
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// Checks the WAV files in the assets folder against their recipes and renders nothing itself. A
// recipe whose rate, length or peak changes therefore fails here until its file is rendered again.
TEST(SynthTest, EveryShippedSoundIsRenderedAudibleAndClean) {
    const auto sounds = ShippedRecipes();
    // A lower bound, so adding sounds needs no change here, while an empty or cut-down list cannot
    // pass by skipping the loop.
    ASSERT_GE(sounds.size(), 18u);
    for (const synth::Sound& s : sounds) {
        SCOPED_TRACE(s.name);
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(synth::ReadWav(std::filesystem::path(PINFALL_ASSETS_DIR) / "sounds" / (s.name + ".wav"),
                                   samples, rate, error))
            << error;
        EXPECT_EQ(rate, s.rate);
        const synth::Loudness l = synth::Measure(samples, rate);
        // The length may differ by about one sample, which leaves room for rounding seconds to
        // whole samples.
        EXPECT_NEAR(l.seconds, s.seconds, 1.0f / static_cast<float>(rate));
        EXPECT_NEAR(l.peak, s.peak, 0.002f);  // as loud as the recipe asks, never clipped
        // With a peak of 0.6 the rms must exceed 0.02, which a single loud sample in near silence
        // does not reach.
        EXPECT_GT(l.rms, l.peak / 30) << "a lone spike, not a sound";
        EXPECT_LT(l.seconds, s.loop ? 60.0f : 2.5f);  // effects stay short
        if (s.loop) {
            // On repeat the last sample is followed by the first, so their difference is the jump
            // at the seam. It may be no larger than a step the sound already makes elsewhere.
            const float seam = std::fabs(samples.front() - samples.back());
            EXPECT_LE(seam, LargestStep(samples)) << "the loop jumps where it repeats";
        } else {
            EXPECT_LT(l.edge, 0.002f) << "clicks where it starts or stops";
        }
    }
}

// The voice starts at 0.3 s and its 0.6 s release runs well past the 0.5 s loop, so the remainder
// has to be mixed in at the beginning.
TEST(SynthTest, ALoopCarriesItsRingingTailToTheStart) {
    const std::string text = R"({"sounds": [{"name": "ring", "loop": true, "seconds": 0.5, "voices": [
        {"wave": "sine", "pitch": 440, "start": 0.3, "attack": 0.01, "release": 0.6}]}]})";
    std::vector<synth::Sound> sounds;
    std::string error;
    ASSERT_TRUE(synth::ParseRecipes(text, sounds, error)) << error;
    const auto samples = synth::Render(sounds[0]);
    // The recipe names no rate, so this also pins the default: 0.5 s at 44100 samples a second is
    // 22050.
    ASSERT_EQ(samples.size(), 22050u);
    // The voice itself has not started this early, so any sound here is the carried tail. One
    // cycle of 440 Hz is about 100 samples; two samples ten apart are a tenth of a cycle from each
    // other and cannot both sit at a zero crossing.
    EXPECT_GT(std::fabs(samples[100]) + std::fabs(samples[110]), 0.01f);  // the tail sounds at the start
    EXPECT_LE(std::fabs(samples.front() - samples.back()), LargestStep(samples));
}

TEST(SynthTest, NoteLinesGiveFrequenciesAndTimes) {
    float hz = 0;
    ASSERT_TRUE(synth::NoteFrequency("A4", hz));
    EXPECT_NEAR(hz, 440.0f, 0.01f);
    ASSERT_TRUE(synth::NoteFrequency("C4", hz));
    // Equal temperament from A4 = 440: C4 lies nine semitones lower, and 440 * 2^(-9/12) is
    // 261.63.
    EXPECT_NEAR(hz, 261.63f, 0.01f);
    ASSERT_TRUE(synth::NoteFrequency("Bb2", hz));
    EXPECT_NEAR(hz, 116.54f, 0.01f);
    ASSERT_TRUE(synth::NoteFrequency("F#3", hz));
    EXPECT_NEAR(hz, 185.0f, 0.01f);
    // Refused in turn: an unknown letter, a missing octave, an octave out of range, a lower-case
    // letter, a sharp without an octave, and trailing text.
    for (const char* bad : {"H4", "C", "C9", "c4", "C#", "C4x"})
        EXPECT_FALSE(synth::NoteFrequency(bad, hz)) << bad;

    std::vector<synth::NoteEvent> events;
    float beats = 0;
    std::string error;
    // C4 and E4 form a chord at beat 0, both 2 beats long at level 0.5. The bar line takes no
    // time, the rest moves on to 2.5, and G4 with its default length of 1 ends the line at 3.5.
    ASSERT_TRUE(synth::ParseNoteLine("C4+E4:2@0.5 | r:0.5 G4", events, beats, error)) << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(events[1].beat, 0);
    EXPECT_FLOAT_EQ(events[1].beats, 2);
    EXPECT_FLOAT_EQ(events[1].level, 0.5f);
    EXPECT_FLOAT_EQ(events[2].beat, 2.5f);
    EXPECT_FLOAT_EQ(beats, 3.5f);
}

TEST(SynthTest, ABrokenRecipeIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is only a part of the full error, chosen to include the place or the offending
    // name, so the wording around it can change freely.
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"sounds": [{"name": "a", "seconds": 0.1, "voices": [{"wav": "sine"}]}]})",
         "sounds[0] 'a'.voices[0]: unknown field 'wav'"},
        {R"({"sounds": [{"name": "a", "seconds": 0.1, "voices": [{"wave": "hum"}]}]})",
         "sounds[0] 'a'.voices[0].wave"},
        {R"({"sounds": [{"name": "a", "voices": [{}]}]})", "sounds[0] 'a': needs seconds"},
        {R"({"sounds": [{"name": "a", "seconds": 0.1, "voices": []}]})", "has no voices"},
        {R"({"sounds": [{"name": "a", "seconds": 500, "voices": [{}]}]})", "'a'.seconds: must be between"},
        {R"({"sounds": [{"name": "../a", "seconds": 0.1, "voices": [{}]}]})", "use lower-case letters"},
        {R"({"sounds": [{"name": "a", "seconds": 0.1, "voices": [{}]}, {"name": "a", "seconds": 0.1, "voices": [{}]}]})",
         "'a' is used twice"},
        {R"({"instruments": {"k": {}}, "sounds": [{"name": "m", "bpm": 90, "tracks": [{"instrument": "k", "notes": "C4 X9"}]}]})",
         "tracks[0].notes: bad note 'X9'"},
        {R"({"sounds": [{"name": "m", "bpm": 90, "tracks": [{"instrument": "nope", "notes": "C4"}]}]})",
         "no instrument 'nope'"},
    };
    for (const Case& c : cases) {
        // Fresh outputs for each case, so an error left by an earlier one cannot satisfy the
        // search below.
        std::vector<synth::Sound> sounds;
        std::string error;
        EXPECT_FALSE(synth::ParseRecipes(c.text, sounds, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
