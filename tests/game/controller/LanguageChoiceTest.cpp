// Which language the game shows: this run's --language over the player's stored choice over the
// device's language, English where none fits; and the settings' language row that stores the choice.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controller/PersistentData.h"
#include "game/controller/PlayerSettings.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/UIIngame.h"
#include "lib/zanth/ui/UIButton.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nController::PersistentData;
using nGame::nController::PlayerSettings;

TEST(LanguageChoice, ThisRunOverTheStoredChoiceOverTheDevice) {
    struct Case {
        const char* system;
        const char* storedJson;  // the store's raw entry; null: never written
        const char* thisRun;
        const char* shown;
    };
    const Case cases[] = {
        {"", nullptr, "", "en"},           {"de", nullptr, "", "de"}, {"de", "\"fr\"", "", "fr"},
        {"de", "\"fr\"", "ja", "ja"},      {"de", "\"\"", "", "de"},  // the player has not chosen
        {"de", "\"xx\"", "", "de"},                                   // a language this build does not ship
        {"de", "{broken", "", "de"},                                  // a damaged entry reads as unset
        {"nl", nullptr, "", "en"},                                    // a device language without a catalogue
        {"", nullptr, "pseudo", "pseudo"},                            // --language pseudo
    };
    for (const Case& c : cases) {
        HarnessOptions o;
        o.scene = nullptr;
        o.bootNow = false;
        o.systemLanguage = c.system;
        o.language = c.thisRun;
        GameHarness g(o);
        g.Boot();
        if (c.storedJson) g.World().GetPrefs().SetString("Language", c.storedJson);
        PlayerSettings::ApplyLanguage(g.World());
        const std::string where =
            std::string(c.system) + " / " + (c.storedJson ? c.storedJson : "(none)") + " / " + c.thisRun;
        EXPECT_EQ(PlayerSettings::Language(g.World()), c.shown) << where;
        EXPECT_EQ(engine::Translations::Code(g.World()), c.shown) << where;
        // Showing a language never writes the store.
        EXPECT_EQ(g.World().GetPrefs().GetString("Language", "(none)"),
                  c.storedJson ? c.storedJson : "(none)")
            << where;
    }
}

TEST(LanguageChoice, TheSettingsRowListsTheLanguagesAPickIsStoredAndTheSceneFollowsOnClose) {
    auto o = HarnessOptions::Screens();
    o.systemLanguage = "de";
    GameHarness g(o);
    g.Boot();
    auto* hud = nGame::nUI::UIIngame::Instance(g.World());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->txtLevel->text.rfind("LEVEL ", 0), 0u) << "German keeps the word: " << hud->txtLevel->text;
    hud->OnClickSetting();
    auto* popup = nGame::nUI::PopupSetting::gInstance(g.World());
    ASSERT_TRUE(popup && popup->IsShow());
    engine::Node* button = popup->GetNode()->Find("Content/Card/LanguageRow/BtnLanguage");
    ASSERT_NE(button, nullptr);
    auto* name = button->Find("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text, "Deutsch");
    engine::Node* list = popup->GetNode()->Find("Content/Card/LanguageList");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsActiveSelf());
    button->GetComponent<lib::zanth::UI::Button::UIButton>()->OnClick();
    ASSERT_TRUE(list->IsActiveSelf());
    EXPECT_EQ(list->Find("Btn_de")->GetComponent<engine::Image>()->GetSpriteName(), "ui/button_green")
        << "the shown one";
    EXPECT_EQ(list->Find("Btn_ja/Label")->GetComponent<engine::Text>()->text, "日本語");
    list->Find("Btn_fr")->GetComponent<lib::zanth::UI::Button::UIButton>()->OnClick();
    EXPECT_FALSE(list->IsActiveSelf());
    EXPECT_EQ(name->text, "Français");
    EXPECT_EQ(PersistentData::Language(g.World()).Value(), "fr");
    EXPECT_EQ(popup->GetNode()->Find("Content/Card/Ribbon/Title")->GetComponent<engine::Text>()->text,
              "PARAMÈTRES");
    EXPECT_EQ(hud->txtLevel->text.rfind("LEVEL ", 0), 0u) << "the rest follows when the popup closes";
    popup->OnClickClose();
    g.Step(2);
    hud = nGame::nUI::UIIngame::Instance(g.World());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->txtLevel->text.rfind("NIVEAU ", 0), 0u) << hud->txtLevel->text;
    // Kept: the next run shows French whatever the device says.
    g.Boot();
    EXPECT_EQ(engine::Translations::Code(g.World()), "fr");
}

}  // namespace
}  // namespace pinfall::test
