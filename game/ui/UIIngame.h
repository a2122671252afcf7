#pragma once
// The panel over the board while a level is played: the level caption (red with a marker on hard
// levels), the tutorial line of levels that introduce a blocker, the hard-level start banner that pauses
// the board for 1.8 s, and the retry, settings and booster buttons with the boosters' own sequences
// (the drill, the hammer mode with its cancel control, the extra box). The heart counter sits in its top
// bar; the coin counter lives on its own canvas above the popups.
#include <string>

#include "engine/core/Object.h"
#include "engine/i18n/Tr.h"
#include "engine/tasks/Task.h"
#include "game/controller/ILevelScreen.h"
#include "lib/zanth/singleton/InstanceSlot.h"
#include "lib/zanth/ui/PanelUI.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine
namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nGameComponent::nLevel {
class Level;
}
namespace nGame::nController {
class LiveController;
}

namespace nGame::nUI {

class UIButtonBooster;

class UIIngame : public lib::zanth::UI::BaseUI::PanelUI, public nController::ILevelScreen {
public:
    using UIButton = lib::zanth::UI::Button::UIButton;
    engine::Node* goMask = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtTutorial = nullptr;
    UIButton* btnBoosterHole = nullptr;
    UIButton* btnBoosterHammer = nullptr;
    UIButton* btnBoosterToolbox = nullptr;
    UIButton* btnRetry = nullptr;
    UIButton* btnSetting = nullptr;
    engine::Node* popupStartLevel = nullptr;  // the hard-level banner, switched on and off directly
    engine::Node* boardMessage = nullptr;     // the "more levels coming" card
    engine::Text* boardMessageText = nullptr;
    engine::Text* boardMessageTitle = nullptr;
    engine::Image* boardMessageIcon = nullptr;
    engine::Node* boosterRow = nullptr;  // the booster buttons with the hammer mode, hidden without a board
    UIButtonBooster* boosterButtons[3] = {};  // drill, hammer, extra box
    UIButton* btnCancelHammer = nullptr;      // shown with the mask while the hammer is armed
    nController::LiveController* lives = nullptr;
    bool isDrillUsing = false;
    bool isHammerUsing = false;

    static UIIngame* Instance(engine::World& world) { return lib::zanth::InstanceSlot<UIIngame>::Get(world); }
    static constexpr engine::Color kHardColor{1, 13.0f / 255.0f, 0, 1};
    // Shown levels from which the drill, hammer and extra box are unlocked.
    static constexpr int kBoosterUnlockLevels[3] = {5, 10, 15};
    static constexpr float kStartBannerSeconds = 1.8f;
    // The retry and settings buttons: 44 pixels on the narrowest phone screens.
    static constexpr float kRoundButton = 132;
    static constexpr const char* kNoBoxToOpenText = engine::N_("There is no other toolbox to open");
    static constexpr float kGearTurnsPerSecond =
        -0.05f;  // the settings gear turns clockwise, one turn in 20 s

    void Awake() override;
    // Follows the hammer: leaves hammer mode when it takes a bar, frees the button when its strike ends.
    void Start() override;
    void ShowMainUI(int level) override;
    engine::Task CoWaitStartLevel();
    // Spends a heart and restarts the level; with no board (a card instead) it just looks again, free.
    void OnClickRetry();
    void OnClickSetting();
    // Shown instead of a board when no level file exists for the level to play; finished is how many
    // levels there are before it.
    void ShowNoMoreLevels(int level, int finished) override;
    // Shown instead of a board when the level's file exists but cannot be read (its error is logged).
    void ShowLevelUnreadable(int level) override;
    // --- boosters ---
    void OnClickBoosterHammer();
    // Leaves hammer mode and gives the hammer back (also run by a hit, which then takes one).
    void OnClickCancelHammer();
    // The visible cancel control: leaves hammer mode without a blow and frees the hammer button.
    void OnClickCancelHammerControl();
    void OnClickBoosterBonusHole();
    engine::Task CoUseBonusHole();
    void OnClickBoosterExtraBox();
    // The queue has a waiting box the extra box could open.
    static bool HasBoxToOpen(engine::World& world);
    // Booster presses act only while the board takes taps (not under a popup, a banner or a loss).
    static bool BoostersAccepted(engine::World& world);
    // The tutorial line of a level that introduces a feature (flower screws, ropes, ice, shutters, bombs).
    static const char* TutorialFor(int level);
    // The same, only when the board `lv` really shows that feature.
    static const char* TutorialFor(int level, const nGameComponent::nLevel::Level& lv);

    // Builds the HUD under a canvas node, with the heart counter and its controller in the top bar.
    static UIIngame* Build(engine::World& world, engine::Node* canvasNode);

private:
    // The tutorial line's strip shows exactly when the line does.
    void ShowTutorialStrip();
    void ShowBoardCard(const std::string& caption, const std::string& title, const std::string& icon,
                       const std::string& text);
    void ShowSideBoosters(bool show);
    struct BoosterControls {
        engine::Node* row = nullptr;
        UIButtonBooster* buttons[3] = {};
        engine::Node* mask = nullptr;
        UIButton* cancel = nullptr;
    };
    // The three booster buttons along the bottom and the hammer mode's mask, hint and cancel control,
    // under one node.
    static BoosterControls BuildBoosterRow(engine::World& world, engine::Node* group);
    bool _noBoard = false;
};

}  // namespace nGame::nUI
