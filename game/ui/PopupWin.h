#pragma once
// Shown when the last box of a level has been filled. Opening it counts the level as completed, shows
// the progress toward the next new screw, raises the flags of the booster and feature popups of the
// following levels and may ask for an interstitial. The reward is 10 coins by the continue button or,
// from the win of level 15 on, 20, 30 or 50 by a video, by where the sweeping arrow stands at the tap.
// The next level starts two seconds after the claim. One claim per popup: once a claim is taken both
// buttons turn grey and later taps are ignored.
#include <array>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine
namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

class PopupWin : public lib::zanth::UI::BaseUI::PopupUI<PopupWin> {
public:
    using UIButton = lib::zanth::UI::Button::UIButton;

    engine::Text* txtLevelCompleted = nullptr;
    engine::Node* goGacha = nullptr;
    engine::Node* goClaimAd = nullptr;
    engine::Node* goArrow = nullptr;
    engine::Text* txtRewardAds = nullptr;
    UIButton* btnCompleted = nullptr;
    UIButton* btnClaimAds = nullptr;
    int reward = 10;
    int multiple = 1;
    bool isStop = false;
    engine::Node* goFeatureProgress = nullptr;
    engine::Image* fillFeatureProgress = nullptr;
    engine::Image* iconFeatureProgress = nullptr;
    engine::Text* txtFeatureProgress = nullptr;
    std::array<std::string, 4> arNewFeatureIcon{};  // sprite names: star, rope, ice, shutter screw
    engine::TweenHandle tween;
    // Set once a claim has been accepted; nothing more is paid on this popup.
    bool isClaimed = false;

    // Opens itself when the round is won.
    void Start() override;
    void Update() override;
    void SShow() override;
    void CheckArrow();
    void ArrowPlay();
    void SetNewFeatureProgress();
    void OnclickCompleted();
    void OnClickClaimAds();
    engine::Task NextLevel();

    static PopupWin* Build(engine::World& world, engine::Node* canvasNode);

private:
    // Stacks the card's sections for what this win shows (meter or not, progress bar or not).
    void Layout();
    void Claim(int coins, UIButton* from);

    engine::Node* _card = nullptr;
    engine::Node* _plainReward = nullptr;  // "+10" shown above the continue button without a meter
    engine::Node* _buttons = nullptr;
};

}  // namespace nGame::nUI
