/*
 * Runs one purchase from opening to payment. Show stores the booster type and fills the card;
 * OnClickGetIt later reads that stored type to find the price, so Show has to run before the buy
 * button means anything. The balance comes from PersistentData and the stock through
 * UIButtonBooster, so the popup keeps no counts of its own. Build makes the card and wires its two
 * buttons.
 */
#include "game/ui/PopupBuyBooster.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/CoinController.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/extension/IntExtension.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

// N_ marks the literals for translation, and the caller receives the source text. With no default
// label, a compiler can warn when a new booster has no line here.
const char* PopupBuyBooster::ContentFor(TypeBooster type) {
    switch (type) {
        case TypeBooster::Drill:
            return engine::N_("Get a new hole");
        case TypeBooster::Hammer:
            return engine::N_("Break a glass");
        case TypeBooster::ExtraBox:
            return engine::N_("Activate next toolbox");
    }
    return nullptr;
}

void PopupBuyBooster::Show(TypeBooster type) {
    SShow();
    typeBooster = type;
    ShowFace(type, ContentFor(type));
    // The type is checked before it is used as an array index; a value that fails leaves the old
    // price text in place.
    if (IsBooster(type) && txtCost) txtCost->text = std::to_string(boosterCost[static_cast<size_t>(type)]);
    if (auto* gm = nController::GameManager::Instance(GetWorld())) gm->isNewBoosterUnlock = false;
}

void PopupBuyBooster::OnClickGetIt() {
    if (!IsBooster(typeBooster)) return;
    const int price = boosterCost[static_cast<size_t>(typeBooster)];
    auto& coin = PersistentData::Coin(GetWorld());
    // At a price of 100, a balance of 100 buys and leaves 0, while 99 shows the message and keeps
    // the popup open.
    if (coin.Value() < price) {
        if (auto* gm = nController::GameManager::Instance(GetWorld()))
            gm->ShowText(engine::N_("Not enough coins!"));
        return;
    }
    auto& stock = UIButtonBooster::StockOf(GetWorld(), typeBooster);
    // The saturating add stops at the largest int instead of overflowing.
    stock.Value(lib::zanth::Extension::IntExtension::AddSaturated(stock.Value(), 1));
    coin.Value(coin.Value() - price);
    // The counter on screen would otherwise show the old balance until the next level.
    if (auto* coins = nButtonCoin::CoinController::gInstance(GetWorld())) coins->UpdateCoinAmount();
    HHide();
}

PopupBuyBooster* PopupBuyBooster::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    BoosterCard card = UiKit::MakeBoosterCard(world, canvasNode, "PopupBuyBooster");
    auto* buy = UiKit::MakeButton(world, card.shell.card, "BtnGetIt", "ui/button_orange",
                                  UIRect::Anchored({0.5f, 0}, {0, 50}, {520, 150}), "");
    ui.CreateImage(buy->GetNode(), "Coin", "ui/icon_coin", UIRect::Centered({-95, 6}, {96, 96}))
        ->raycastTarget = false;
    engine::Text* cost =
        UiKit::MakeCaption(world, buy->GetNode(), "TxtCost", "100", 76, UIRect::Centered({75, 8}, {220, 110}),
                           engine::Color::White(), engine::TextAlign::MiddleLeft);
    auto* close = UiKit::MakeCloseButton(world, card.shell.card);

    auto* popup = card.shell.root->AddComponent<PopupBuyBooster>();
    popup->BindFace(card);
    popup->txtCost = cost;
    popup->btnGetIt = buy;
    popup->btnClose = close;
    // The click handlers hold a weak reference, so a click after the popup is destroyed does
    // nothing.
    engine::Weak<PopupBuyBooster> weak(popup);
    buy->onClick.Subscribe([weak] {
        if (auto* p = weak.Get()) p->OnClickGetIt();
    });
    close->onClick.Subscribe([weak] {
        if (auto* p = weak.Get()) p->OnClickClose();
    });
    return popup;
}

}  // namespace nGame::nUI
