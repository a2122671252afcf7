/*
 * Builds the hard level banner and the tween that makes it pop in. The root stays active and
 * carries the popup component, while everything visible hangs under Content, which starts switched
 * off. Switching Content on is what brings up the banner and its tween.
 */
#include "game/ui/PopupStartLevel.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/PlayTweenWhenEnabled.h"

namespace nGame::nUI {

using engine::UIRect;

PopupStartLevel* PopupStartLevel::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    engine::Node* root = ui.CreateRect(canvasNode, "PopupStartLevel", UIRect::Stretch())->GetNode();
    engine::Node* content = ui.CreateRect(root, "Content", UIRect::Stretch())->GetNode();
    engine::Image* banner =
        ui.CreateImage(content, "Banner", "ui/banner", UIRect::Centered({0, 120}, {960, 240}));
    banner->type = engine::Image::Type::Sliced;
    // The banner and the skull ignore raycasts, so they do not take taps meant for what lies
    // behind them.
    banner->raycastTarget = false;
    engine::Image* skull = ui.CreateImage(banner->GetNode(), "Skull", "ui/icon_skull",
                                          UIRect::Anchored({0.5f, 1}, {0, 70}, {130, 130}));
    skull->raycastTarget = false;
    skull->preserveAspect = true;
    UiKit::MakeCaption(world, banner->GetNode(), "Text", engine::Tr(world, "HARD LEVEL"), 96,
                       UIRect::Stretch({0, 24}, {0, 0}));
    auto* pop = UiKit::AddTween(banner->GetNode(), "showOnEnable", engine::TweenAnimationType::Scale, 0.35f,
                                engine::Ease::OutBack);
    // With isFrom the given value is the start: the banner grows from half size to its own scale,
    // and OutBack carries it slightly past before it settles. Without autoKill the tween survives
    // its first run and can play again.
    pop->isFrom = true;
    pop->endValueV3 = {0.5f, 0.5f, 1};
    pop->autoKill = false;
    content->AddComponent<lib::zanth::UI::Tween::PlayTweenWhenEnabled>();
    content->SetActive(false);
    return root->AddComponent<PopupStartLevel>();
}

}  // namespace nGame::nUI
