#include "game/ui/PopupOutLive.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/controller/LiveController.h"
#include "game/ui/UiKit.h"
#include "game/utility/Utility.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;

void PopupOutLive::Update() {
    if (!IsShow() || !txtTime) return;
    if (auto* lives = nController::LiveController::gInstance(GetWorld()))
        txtTime->text = nUtility::Utility::ConvertTime2(static_cast<int>(std::max(0.0f, lives->waitTime)));
}

PopupOutLive* PopupOutLive::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupOutLive", {900, 860}, "OUT OF LIVES");
    ui.CreateImage(shell.card, "Heart", "ui/icon_heart", UIRect::Centered({0, 160}, {210, 190}))->raycastTarget = false;
    UiKit::MakeCaption(world, shell.card, "Zero", "0", 96, UIRect::Centered({0, 166}, {200, 120}));
    engine::Text* line = ui.CreateText(shell.card, "TxtContent", "Next heart in", 48, UIRect::Centered({0, -10}, {760, 70}),
                                       Palette::ink);
    line->raycastTarget = false;
    engine::Text* time = UiKit::MakeCaption(world, shell.card, "TxtTime", "30:00", 92, UIRect::Centered({0, -110}, {600, 120}),
                                            Palette::gold);
    auto* close = UiKit::MakeButton(world, shell.card, "BtnClose", "ui/button_blue",
                                    UIRect::Anchored({0.5f, 0}, {0, 40}, {520, 150}), "OK", 68);
    auto* popup = shell.root->AddComponent<PopupOutLive>();
    popup->txtTime = time;
    engine::Weak<PopupOutLive> weak(popup);
    close->onClick.Subscribe([weak] {
        if (auto* p = weak.Get()) p->OnClickClose();
    });
    return popup;
}

}  // namespace nGame::nUI
