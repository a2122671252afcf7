#include "game/ui/PopupLose.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Constant.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameLogic.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;

const char* PopupLose::TextFor(int id) {
    switch (id) {
        case 0: return "You are out of space.\r\nFill toolboxes with correct scews\r\nand continue playing!";
        case 1: return "The bomb exploded! Collect the \r\nscrew before the bomb \r\nexplodes";
        case 2: return "Shutter is closed! Shutter opens \r\nor closes with each move, plan \r\naccordingly";
        default: return "";
    }
}

int PopupLose::CostFor(int id) {
    switch (id) {
        case 0: return Constant::COST_LOSE_FULL_SLOT;
        case 1: return Constant::COST_LOSE_BOMB;
        case 2: return Constant::COST_LOSE_SHUTTER;
        default: return 0;
    }
}

void PopupLose::Start() {
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) {
        engine::Weak<PopupLose> self(this);
        logic->onRoundChanged.Subscribe([self](const nController::RoundChange& change) {
            if (auto* p = self.Get(); p && change.to == nController::RoundState::Lost)
                p->Display(change.loseID);
        });
    }
}

void PopupLose::Show(int id) {
    if (auto* logic = nController::GameLogic::gInstance(GetWorld()))
        logic->ReportLose(id);
    else
        Display(id);
}

void PopupLose::Display(int id) {
    SShow();
    loseID = id;
    for (auto* icon : arIcons)
        if (icon) icon->SetActive(false);
    if (id >= 0 && static_cast<size_t>(id) < arIcons.size() && arIcons[static_cast<size_t>(id)])
        arIcons[static_cast<size_t>(id)]->SetActive(true);
    if (txtContent) txtContent->text = TextFor(id);
    cost = CostFor(id);
    if (txtCost) txtCost->text = std::to_string(cost);
    GetWorld().GetLog().Log("Show Lose");
}

void PopupLose::OnClickRetry() {
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

PopupLose* PopupLose::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupLose", {920, 900}, "OUT OF MOVES");
    std::vector<engine::Node*> icons;
    for (const char* sprite : {"board/slot", "board/bomb", "board/shutter_closed"}) {
        engine::Image* icon = ui.CreateImage(shell.card, "Icon", sprite, UIRect::Centered({0, 190}, {170, 170}));
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        icons.push_back(icon->GetNode());
    }
    engine::Text* content = ui.CreateText(shell.card, "TxtContent", "", 42, UIRect::Centered({0, -20}, {860, 240}), Palette::ink);
    content->raycastTarget = false;
    engine::Text* cost = ui.CreateText(shell.card, "TxtCost", "", 40, UIRect::Centered({0, -150}, {400, 60}), Palette::ink);
    cost->raycastTarget = false;
    cost->GetNode()->SetActive(false);
    auto* retry = UiKit::MakeButton(world, shell.card, "BtnRetry", "ui/button_orange",
                                    UIRect::Anchored({0.5f, 0}, {0, 40}, {520, 150}), "RETRY", 68);
    auto* popup = shell.root->AddComponent<PopupLose>();
    popup->txtContent = content;
    popup->txtCost = cost;
    popup->arIcons = icons;
    engine::Weak<PopupLose> weak(popup);
    retry->onClick.Subscribe([weak] {
        if (auto* p = weak.Get()) p->OnClickRetry();
    });
    return popup;
}

}  // namespace nGame::nUI
