#pragma once
// The settings: one switch per row (sound, music, vibration, colour symbols), each stored at once, the
// language row, and a close button. More rows can be added with AddSwitch. The language row opens a
// list of the languages, each in its own name; a pick is stored and relabels the popup at once, and
// closing the popup then makes the scene again, so everything else is written in the new language too.
#include <functional>
#include <string>
#include <vector>

#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace nGame::nUI {

class SettingSwitch;

class PopupSetting : public lib::zanth::UI::BaseUI::PopupUI<PopupSetting> {
public:
    engine::Image* imgIcon = nullptr;
    std::vector<SettingSwitch*> switches;

    void Start() override { LoadSetting(); }
    // Every switch shows its stored value.
    void LoadSetting();
    void OnClickClose();
    // The language row: opens the list of languages.
    void OnClickLanguage();
    // A language picked from the list: stored and shown; the list closes.
    void PickLanguage(const std::string& code);
    // A new row under the others; the card grows to hold it.
    SettingSwitch* AddSwitch(const std::string& label, const std::string& icon, std::function<bool()> read,
                             std::function<void(bool)> write);

    static PopupSetting* Build(engine::World& world, engine::Node* canvasNode);

private:
    void AddLanguageRow();
    void ShowLanguageList(bool shown);
    void Relabel();

    engine::Node* _card = nullptr;
    struct Label {
        engine::Text* text;
        std::string msgid;
    };
    std::vector<Label> _labels;  // written again when the language changes
    engine::Text* _languageName = nullptr;
    engine::Node* _languageList = nullptr;
    engine::Node* _languageRow = nullptr;
    engine::Text* _title = nullptr;  // SETTINGS, or LANGUAGE over the list
    struct LanguageButton {
        engine::Image* image;
        std::string code;
    };
    std::vector<LanguageButton> _languageButtons;
    bool _languageChanged = false;
};

}  // namespace nGame::nUI
