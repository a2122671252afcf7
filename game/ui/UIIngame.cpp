#include "game/ui/UIIngame.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelManager.h"
#include "game/controller/GameLogic.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;

void UIIngame::Awake() {
    _instance = this;
    PanelUI::Awake();
    SShow();
}

const char* UIIngame::TutorialFor(int level) {
    switch (level) {
        case 11: return "Use flower-shaped \r\nscrews as required";
        case 26: return "Screws linked together \r\nmove as one";
        case 41: return "Gather any three screws \r\nto break the ice";
        case 56: return "The Gate opens or closes \r\nwith every movement";
        case 71: return "Pick the bomb before \r\nyou run out of moves";
        default: return nullptr;
    }
}

void UIIngame::ShowMainUI(int level) {
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(level);
    if (boardMessage) boardMessage->SetActive(false);
    if (txtTutorial) {
        txtTutorial->GetNode()->SetActive(true);
        if (const char* line = TutorialFor(level)) txtTutorial->text = line;
        else txtTutorial->GetNode()->SetActive(false);
    }
    auto* manager = nGameComponent::nLevel::LevelManager::Instance();
    auto* lv = manager ? manager->currentLevel.Get() : nullptr;
    const bool hard = lv && lv->isLevelHard;
    engine::Node* marker = txtLevel && txtLevel->GetNode()->GetChildCount() > 0 ? txtLevel->GetNode()->GetChild(0) : nullptr;
    if (hard) {
        StartCoroutine(CoWaitStartLevel());
        if (txtLevel) txtLevel->color = kHardColor;
        if (marker) marker->SetActive(true);
    } else {
        if (txtLevel) txtLevel->color = engine::Color::White();
        if (marker) marker->SetActive(false);
    }
}

engine::Task UIIngame::CoWaitStartLevel() {
    if (popupStartLevel) popupStartLevel->SetActive(true);
    if (auto* logic = nController::GameLogic::gInstance()) logic->isPause = true;
    co_await engine::WaitForSeconds{1.8};
    if (auto* logic = nController::GameLogic::gInstance()) logic->isPause = false;
    if (popupStartLevel) popupStartLevel->SetActive(false);
}

void UIIngame::OnClickRetry() {
    // Spending a heart comes with the lives controller; until then a retry restarts the level.
    GetWorld().GetScenes().LoadScene(kGameScene);
}

void UIIngame::ShowNoMoreLevels(int level) {
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(level);
    if (txtTutorial) txtTutorial->GetNode()->SetActive(false);
    if (boardMessage) boardMessage->SetActive(true);
}

void UIIngame::OnClickCancelHammer() {
    if (goMask) goMask->SetActive(false);
    if (auto* logic = nController::GameLogic::gInstance()) logic->SetState(nController::State::Idle);
}

UIIngame* UIIngame::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    engine::Node* root = ui.CreateRect(canvasNode, "UIIngame", UIRect::Stretch())->GetNode();
    engine::Node* group = ui.CreateRect(root, "Group", UIRect::Stretch())->GetNode();

    engine::Image* top = ui.CreateImage(group, "TopBar", "ui/top_bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 230}});
    top->type = engine::Image::Type::Sliced;
    top->raycastTarget = false;

    engine::Text* caption = UiKit::MakeCaption(world, group, "TxtLevel", "LEVEL 1", 86,
                                               UIRect::Anchored({0.5f, 1}, {0, -118}, {560, 110}));
    engine::Image* marker = ui.CreateImage(caption->GetNode(), "HardMarker", "ui/icon_skull",
                                           UIRect::Anchored({0.5f, 0}, {0, -52}, {84, 84}));
    marker->raycastTarget = false;
    marker->GetNode()->SetActive(false);

    engine::Text* tutorial = UiKit::MakeCaption(world, group, "TxtTutorial", "", 54,
                                                UIRect::Anchored({0.5f, 0.5f}, {0, -610}, {1000, 150}));
    tutorial->GetNode()->SetActive(false);

    auto* retry = UiKit::MakeButton(world, group, "BtnRetry", "ui/button_round",
                                    UIRect::Anchored({0, 1}, {110, -300}, {128, 128}), "");
    ui.CreateImage(retry->GetNode(), "Icon", "ui/icon_retry", UIRect::Centered({0, 4}, {92, 92}))->raycastTarget = false;
    auto* setting = UiKit::MakeButton(world, group, "BtnSetting", "ui/button_round",
                                      UIRect::Anchored({1, 1}, {-110, -300}, {128, 128}), "");
    ui.CreateImage(setting->GetNode(), "Icon", "ui/icon_settings", UIRect::Centered({0, 4}, {92, 92}))->raycastTarget = false;

    struct BoosterArt {
        const char* name;
        const char* icon;
        float x;
    };
    UIButton* boosters[3] = {};
    const BoosterArt art[3] = {{"BtnBoosterHole", "ui/icon_drill", -300}, {"BtnBoosterHammer", "ui/icon_hammer", 0},
                               {"BtnBoosterToolbox", "ui/icon_extra_box", 300}};
    for (int i = 0; i < 3; ++i) {
        boosters[i] = UiKit::MakeButton(world, group, art[i].name, "ui/booster_slot",
                                        UIRect::Anchored({0.5f, 0}, {art[i].x, 150}, {190, 190}), "");
        ui.CreateImage(boosters[i]->GetNode(), "Icon", art[i].icon, UIRect::Centered({0, 6}, {128, 128}))->raycastTarget = false;
    }

    engine::Node* mask = ui.CreateImage(group, "Mask", "", UIRect::Stretch(), engine::Color(0, 0, 0, 0.35f))->GetNode();
    mask->GetComponent<engine::Image>()->raycastTarget = false;
    mask->SetActive(false);

    // The hard-level banner is a plain node switched on and off by the HUD.
    engine::Image* banner = ui.CreateImage(group, "PopupStartLevel", "ui/banner", UIRect::Centered({0, 120}, {960, 240}));
    banner->type = engine::Image::Type::Sliced;
    banner->raycastTarget = false;
    UiKit::MakeCaption(world, banner->GetNode(), "Text", "HARD LEVEL", 96, UIRect::Stretch({0, 24}, {0, 0}));
    banner->GetNode()->SetActive(false);

    engine::Image* card = ui.CreateImage(group, "BoardMessage", "ui/panel", UIRect::Centered({0, 0}, {860, 560}));
    card->type = engine::Image::Type::Sliced;
    engine::Text* msg = ui.CreateText(card->GetNode(), "Text",
                                      "More levels coming soon!\nYou have played every level there is.\nCome back after the next update.",
                                      52, UIRect::Stretch({60, 60}, {60, 60}), Palette::ink);
    msg->raycastTarget = false;
    card->GetNode()->SetActive(false);

    auto* hud = root->AddComponent<UIIngame>();
    hud->txtLevel = caption;
    hud->txtTutorial = tutorial;
    hud->btnRetry = retry;
    hud->btnSetting = setting;
    hud->btnBoosterHole = boosters[0];
    hud->btnBoosterHammer = boosters[1];
    hud->btnBoosterToolbox = boosters[2];
    hud->goMask = mask;
    hud->popupStartLevel = banner->GetNode();
    hud->boardMessage = card->GetNode();
    hud->boardMessageText = msg;
    engine::Weak<UIIngame> weak(hud);
    retry->onClick.Subscribe([weak] {
        if (auto* h = weak.Get()) h->OnClickRetry();
    });
    setting->onClick.Subscribe([weak] {
        if (auto* h = weak.Get()) h->OnClickSetting();
    });
    return hud;
}

}  // namespace nGame::nUI
