// Every sound the game plays by name is one the build rendered, and a bar's size picks its pitch.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/config/Sounds.h"
#include "lib/zanth/ui/UIButtonClickSound.h"

namespace {

using nGame::nConfig::Sounds;

TEST(SoundsTest, EveryNamedSoundIsRendered) {
    const std::filesystem::path dir = std::filesystem::path(PINFALL_ASSETS_DIR) / "sounds";
    for (const char* name : Sounds::All())
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(name) + ".wav"))) << name;
    EXPECT_TRUE(std::filesystem::exists(
        dir / (std::string(lib::zanth::UI::Button::UIButtonClickSound::kSound) + ".wav")));
}

TEST(SoundsTest, SmallerBarsFallHigher) {
    EXPECT_STREQ(Sounds::BarFall(2.2f), "bar_fall_small");   // two holes
    EXPECT_STREQ(Sounds::BarFall(3.3f), "bar_fall_medium");  // three holes
    EXPECT_STREQ(Sounds::BarFall(7.0f), "bar_fall_large");   // seven holes
}

}  // namespace
