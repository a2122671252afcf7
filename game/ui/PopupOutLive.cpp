/*
 * Holds the player until there is a heart to play with. While the popup is shown, Update reads the
 * heart count every frame and switches the card between two states: offers with a countdown, or a
 * play button. Buying a refill, earning a heart from a video and pressing play all end in Leave,
 * which hides the popup and loads the game scene. Hearts are added through LiveController, while
 * the count is read from PersistentData.
 */
#include "game/ui/PopupOutLive.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/config/Constant.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameManager.h"
#include "game/controller/LiveController.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

// The card is derived afresh each frame from the heart count, so nothing has to notify the popup
// when a heart arrives. At 0 hearts the offers and timer show; at 1 or more, only the play button
// and its message do.
void PopupOutLive::Update() {
    if (!IsShow()) return;
    auto* lives = nController::LiveController::gInstance(GetWorld());
    if (txtTimeCounter && lives) txtTimeCounter->text = lives->CountdownText();
    // Hearts given back by the countdown do not close the popup; they open the way back to the board.
    const bool heartsBack = PersistentData::Live(GetWorld()).Value() > 0;
    if (goOffers) goOffers->SetActive(!heartsBack);
    if (btnPlay) btnPlay->GetNode()->SetActive(heartsBack);
    if (txtContent)
        txtContent->text = engine::Tr(GetWorld(), heartsBack ? "Your hearts are back!" : "Next heart in");
    if (txtTimeCounter) txtTimeCounter->GetNode()->SetActive(!heartsBack);
}

void PopupOutLive::OnClickRefill() {
    auto& coin = PersistentData::Coin(GetWorld());
    // Tested before anything is spent, so a refused refill leaves coins, hearts and popup as they
    // were. A balance equal to the cost is accepted.
    if (coin.Value() < Constant::COST_REFILL_LIVE) {
        if (auto* manager = nController::GameManager::Instance(GetWorld()))
            manager->ShowText(engine::N_("Not enough coins"));
        return;
    }
    coin.Value(coin.Value() - Constant::COST_REFILL_LIVE);
    if (auto* lives = nController::LiveController::gInstance(GetWorld()))
        lives->IncreaseLive(Constant::LIVE_MAX);
    Leave();
}

void PopupOutLive::OnClickFreeLive() {
    auto* ads = nAds::AdsManager::Instance(GetWorld());
    // Without an ads manager, or when no reward video may be shown now, the click does nothing and
    // the popup stays open.
    if (!ads || !ads->CheckConditionShowReward()) return;
    // The reward arrives after this method has returned, and the popup may be gone by then. The
    // callback therefore checks the weak reference and reaches the world through the popup; if it
    // is gone, no heart is given.
    engine::Weak<PopupOutLive> weak(this);
    ads->ShowRewardVideo(
        [weak] {
            PopupOutLive* p = weak.Get();
            if (!p) return;
            if (auto* lives = nController::LiveController::gInstance(p->GetWorld())) lives->IncreaseLive(1);
            p->Leave();
        },
        nullptr, "Heart");
}

// The count is checked again at the click, so the board cannot be entered with 0 hearts even if
// the button is still visible.
void PopupOutLive::OnClickPlay() {
    if (PersistentData::Live(GetWorld()).Value() > 0) Leave();
}

// The common way out for every path that gives the player a heart; callers must have added the
// heart first.
void PopupOutLive::Leave() {
    HHide();
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

PopupOutLive* PopupOutLive::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupOutLive", {900, 1090},
                                             engine::Tr(world, "OUT OF LIVES"), Ribbon::red);
    engine::Image* heart =
        ui.CreateImage(shell.card, "Heart", "ui/heart_broken", UiKit::FromTop(275, {300, 270}));
    heart->raycastTarget = false;
    heart->preserveAspect = true;
    engine::Text* line = ui.CreateText(shell.card, "TxtContent", engine::Tr(world, "Next heart in"), 48,
                                       UiKit::FromTop(465, {780, 70}), Palette::muted);
    line->raycastTarget = false;
    engine::Text* time = UiKit::MakeCaption(world, shell.card, "TxtTimeCounter", "30:00", 100,
                                            UiKit::FromTop(550, {600, 120}), Palette::gold);
    // Both offer buttons share this parent node, so Update can hide or show them with one call.
    engine::Node* offers = ui.CreateRect(shell.card, "Offers", UIRect::Stretch())->GetNode();
    auto* refill = UiKit::MakeOfferButton(world, offers, "BtnRefill", "ui/button_green",
                                          UiKit::FromTop(730, {640, 170}), engine::Tr(world, "REFILL HEARTS"),
                                          "ui/icon_coin", std::to_string(Constant::COST_REFILL_LIVE));
    auto* free = UiKit::MakeOfferButton(world, offers, "BtnFreeLive", "ui/button_purple",
                                        UiKit::FromTop(925, {640, 170}), engine::Tr(world, "FREE HEART"),
                                        "ui/icon_ad", "+1");
    auto* play = UiKit::MakeButton(world, shell.card, "BtnPlay", "ui/button_green",
                                   UiKit::FromTop(780, {560, 160}), engine::Tr(world, "PLAY"), 72);
    // Starts hidden to match the card's opening state of no hearts; Update turns it on when one is
    // available.
    play->GetNode()->SetActive(false);

    auto* popup = shell.root->AddComponent<PopupOutLive>();
    popup->txtTimeCounter = time;
    popup->txtContent = line;
    popup->goOffers = offers;
    popup->btnRefill = refill;
    popup->btnFreeLive = free;
    popup->btnPlay = play;
    UiKit::Bind(refill, popup, &PopupOutLive::OnClickRefill);
    UiKit::Bind(free, popup, &PopupOutLive::OnClickFreeLive);
    UiKit::Bind(play, popup, &PopupOutLive::OnClickPlay);
    return popup;
}

}  // namespace nGame::nUI
