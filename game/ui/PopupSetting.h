#pragma once
// The settings: one switch per row (sound, music, vibration, colour symbols), each stored at once, the
// language row, and a close button. More rows can be added with AddSwitch. A tap on the language
// moves to the next one and relabels the popup at once; closing the popup then restarts the scene, so
// everything else is written in the new language too.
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
    // The language row: the next language, stored and shown.
    void OnClickLanguage();
    // A new row under the others; the card grows to hold it.
    SettingSwitch* AddSwitch(const std::string& label, const std::string& icon, std::function<bool()> read,
                             std::function<void(bool)> write);

    static PopupSetting* Build(engine::World& world, engine::Node* canvasNode);

private:
    void AddLanguageRow();
    void Relabel();

    engine::Node* _card = nullptr;
    struct Label {
        engine::Text* text;
        std::string msgid;
    };
    std::vector<Label> _labels;  // written again when the language changes
    engine::Text* _languageName = nullptr;
    bool _languageChanged = false;
};

}  // namespace nGame::nUI
