#include "game/ui/PopupWin.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

void PopupWin::Start() {
    reward = 10;
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) {
        engine::Weak<PopupWin> self(this);
        logic->onRoundChanged.Subscribe([self](const nController::RoundChange& change) {
            if (auto* p = self.Get(); p && change.to == nController::RoundState::Won) p->SShow();
        });
    }
}

void PopupWin::SShow() {
    PopupUI::SShow();
    auto& level = PersistentData::PlayingLevel(GetWorld());
    level.Value(level.Value() + 1);
    if (txtLevelCompleted) txtLevelCompleted->text = std::to_string(level.Value());
}

void PopupWin::OnclickCompleted() {
    reward = 10;
    auto& coin = PersistentData::Coin(GetWorld());
    coin.Value(coin.Value() + reward);
    StartCoroutine(NextLevel());
}

engine::Task PopupWin::NextLevel() {
    isStop = true;
    co_await engine::WaitForSeconds{2};
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

PopupWin* PopupWin::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupWin", {900, 860}, "LEVEL COMPLETE");
    ui.CreateImage(shell.card, "Star", "ui/icon_star", UIRect::Centered({0, 150}, {200, 200}))->raycastTarget = false;
    engine::Text* caption = ui.CreateText(shell.card, "Caption", "Level completed", 48, UIRect::Centered({0, 10}, {760, 70}), Palette::ink);
    caption->raycastTarget = false;
    engine::Text* number = UiKit::MakeCaption(world, shell.card, "TxtLevelCompleted", "1", 110,
                                              UIRect::Centered({0, -80}, {600, 130}), Palette::gold);
    engine::Image* coin = ui.CreateImage(shell.card, "Coin", "ui/icon_coin", UIRect::Centered({-70, -200}, {86, 86}));
    coin->raycastTarget = false;
    UiKit::MakeCaption(world, shell.card, "Reward", "+10", 64, UIRect::Centered({90, -200}, {200, 90}), engine::Color::White(),
                       engine::TextAlign::MiddleLeft);
    auto* next = UiKit::MakeButton(world, shell.card, "BtnCompleted", "ui/button_green",
                                   UIRect::Anchored({0.5f, 0}, {0, 40}, {520, 150}), "CONTINUE", 68);
    auto* popup = shell.root->AddComponent<PopupWin>();
    popup->txtLevelCompleted = number;
    popup->btnCompleted = next;
    engine::Weak<PopupWin> weak(popup);
    next->onClick.Subscribe([weak] {
        if (auto* p = weak.Get()) p->OnclickCompleted();
    });
    return popup;
}

}  // namespace nGame::nUI
