// Every popup (and the consent dialog, a rewarded ad and the card after the last level) in every
// shipped language and the pseudo-language: each text drawn keeps inside its box, and every character
// of it is in one of the game's fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/i18n/Languages.h"
#include "engine/sdk/sim/ui/ConsentDialog.h"
#include "engine/sdk/sim/ui/FullScreenAdOverlay.h"
#include "engine/ui/UISystem.h"
#include "game/config/Constant.h"
#include "game/config/TypeBooster.h"
#include "game/tools/PopupPreview.h"
#include "game/ui/PopupBuyBooster.h"
#include "game/ui/PopupUnlockBooster.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MeasuringDevice.h"

namespace pinfall::test {
namespace {

struct Case {
    std::string popup;  // a PopupPreview name, one of the extra screens below, or "" for the board alone
    int playingLevel = 0;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& name : nGame::nTools::PopupPreview::Names()) cases.push_back({name});
    cases.push_back({"win", 20});          // with the meter and the video button
    cases.push_back({"new-feature", 55});  // the longest feature title
    for (const char* extra :
         {"buy-hammer", "buy-extra-box", "unlock-drill", "consent", "rewarded-ad", "interstitial"})
        cases.push_back({extra, 20});
    cases.push_back({"", 0});  // the HUD with its locked boosters
    // The HUD's tutorial line on the first level of each screw feature.
    using nGame::Constant;
    for (int unlock : {Constant::LEVEL_UNLOCK_SCREW, Constant::LEVEL_UNLOCK_ROPE, Constant::LEVEL_UNLOCK_ICE,
                       Constant::LEVEL_UNLOCK_SHUTTER, Constant::LEVEL_UNLOCK_BOMB})
        cases.push_back({"", unlock});
    cases.push_back({"", 99999});  // the card after the last level
    return cases;
}

bool Open(engine::World& world, const std::string& popup) {
    using nGame::TypeBooster;
    if (popup.empty()) return true;
    if (popup.rfind("buy-", 0) == 0) {
        auto* p = nGame::nUI::PopupBuyBooster::gInstance(world);
        if (p) p->Show(popup == "buy-hammer" ? TypeBooster::Hammer : TypeBooster::ExtraBox);
        return p != nullptr;
    }
    if (popup == "unlock-drill") {
        auto* p = nGame::nUI::PopupUnlockBooster::gInstance(world);
        if (p) p->Show(TypeBooster::Drill);
        return p != nullptr;
    }
    if (popup == "consent") return engine::sdk::ConsentDialog::Open(world, {}, nullptr) != nullptr;
    if (popup == "rewarded-ad" || popup == "interstitial") {
        engine::sdk::FullScreenAdOverlay::Options o;
        o.rewarded = popup == "rewarded-ad";
        return engine::sdk::FullScreenAdOverlay::Open(world, o, {}) != nullptr;
    }
    return nGame::nTools::PopupPreview::Open(world, popup);
}

class PopupLanguages : public ::testing::TestWithParam<std::string> {};

TEST_P(PopupLanguages, EveryTextFitsItsBoxAndEveryCharacterHasAFont) {
    const std::string language = GetParam();
    for (const Case& c : Cases()) {
        HarnessOptions o;
        o.level = c.playingLevel + 1;
        o.developer = true;
        o.bootFrames = 5;
        o.language = language;
        GameHarness g(o);
        ASSERT_TRUE(Open(g.World(), c.popup)) << c.popup;
        g.Step(40);  // the show tweens have ended
        MeasuringDevice device(1080, 1920);
        g.World().GetUI().Draw(g.World(), device);
        ASSERT_FALSE(device.texts.empty()) << c.popup;
        for (const DrawnText& t : device.texts) {
            const std::string where = language + ", " + (c.popup.empty() ? "board" : c.popup) + " at level " +
                                      std::to_string(c.playingLevel + 1) + ": '" + t.text + "'";
            EXPECT_LE(device.WidestLine(t), t.box.x + 1) << where;
            EXPECT_LE(device.MeasureText(t.text, t.style, t.style.wrap ? t.box.x : 0).y, t.box.y * 1.05f + 2)
                << where;
            EXPECT_EQ(device.MissingGlyphs(t.text), "") << where;
            // The settings are translated throughout (a catalogue that did not load shows English).
            if (c.popup == "settings" && language != "en") {
                EXPECT_NE(t.text, "SETTINGS") << where;
            }
        }
    }
}

std::vector<std::string> AllLanguages() {
    std::vector<std::string> codes;
    for (const engine::Language& l : engine::Languages::All()) codes.push_back(l.code);
    codes.push_back(engine::Languages::kPseudo);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, PopupLanguages, ::testing::ValuesIn(AllLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pinfall::test
