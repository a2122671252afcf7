#pragma once
// The settings: one switch per row (sound, music, vibration), each stored at once, and a close button.
// More rows can be added with AddSwitch.
#include <functional>
#include <string>
#include <vector>

#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Image;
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
    void OnClickClose() { HHide(); }
    // A new row under the others; the card grows to hold it.
    SettingSwitch* AddSwitch(const std::string& label, const std::string& icon, std::function<bool()> read,
                             std::function<void(bool)> write);

    static PopupSetting* Build(engine::World& world, engine::Node* canvasNode);

private:
    engine::Node* _card = nullptr;
};

}  // namespace nGame::nUI
