/*
 * Turns a lost round into a choice for the player. The loss normally travels from GameLogic's
 * round change through the handler subscribed in Start to Display, which stores the cause and its
 * cost and fills the card. Those stored values then decide what OnClickKeepPlaying charges and
 * what Ease repairs before GameLogic continues the round. Giving up and retrying bypass both.
 * Text, title, cost, icon and remedy are all selected by the same cause id, so a new cause needs
 * an entry in each.
 */
#include "game/ui/PopupLose.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/config/Constant.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LiveController.h"
#include "game/controller/PersistentData.h"
#include "game/ui/CoinController.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

// Returns the source text, which Display passes to Tr. The line breaks and spaces are part of that
// string, so an edit here has to be matched wherever its translations are kept.
const char* PopupLose::TextFor(int id) {
    switch (id) {
        case kOutOfSpace:
            return engine::N_(
                "You are out of space.\r\nFill toolboxes with correct screws\r\nand continue playing!");
        case kBombExploded:
            return engine::N_("The bomb exploded! Collect the \r\nscrew before the bomb \r\nexplodes");
        case kShutterClosed:
            return engine::N_(
                "Shutter is closed! Shutter opens \r\nor closes with each move, plan \r\naccordingly");
        default:
            return "";
    }
}

const char* PopupLose::TitleFor(int id) {
    switch (id) {
        case kOutOfSpace:
            return engine::N_("OUT OF SPACE");
        case kBombExploded:
            return engine::N_("BOMB EXPLODED");
        case kShutterClosed:
            return engine::N_("SHUTTER CLOSED");
        default:
            // An unknown cause still gets a general title, while its text is empty and its cost is
            // 0.
            return engine::N_("LEVEL FAILED");
    }
}

int PopupLose::CostFor(int id) {
    switch (id) {
        case kOutOfSpace:
            return Constant::COST_LOSE_FULL_SLOT;
        case kBombExploded:
            return Constant::COST_LOSE_BOMB;
        case kShutterClosed:
            return Constant::COST_LOSE_SHUTTER;
        default:
            return 0;
    }
}

// Subscribes to round changes and reacts only to a move into Lost, using the cause carried by the
// change. If there is no GameLogic at this point, nothing is subscribed.
void PopupLose::Start() {
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) {
        // The subscription belongs to GameLogic's event and may outlast the popup, so it holds a
        // weak reference and checks it on each change.
        engine::Weak<PopupLose> self(this);
        logic->onRoundChanged.Subscribe([self](const nController::RoundChange& change) {
            if (auto* p = self.Get(); p && change.to == nController::RoundState::Lost)
                p->Display(change.loseID);
        });
    }
}

// Reports the loss rather than opening the card directly, which keeps the round state and the
// popup in step: ReportLose changes the round, and the handler from Start calls Display. Without a
// GameLogic there is no round to change, so the card is shown at once.
void PopupLose::Show(int id) {
    if (auto* logic = nController::GameLogic::gInstance(GetWorld()))
        logic->ReportLose(id);
    else
        Display(id);
}

void PopupLose::Display(int id) {
    SShow();
    // Kept for later: RowIsAtItsLimit and Ease read it when the player chooses to pay.
    loseID = id;
    // The popup can open again after a continue with another cause. If a bomb loss is followed by
    // a full row, icon 1 has to go off before icon 0 comes on.
    for (auto* icon : arIcons)
        if (icon) icon->SetActive(false);
    // A negative id, or 3 with the three icons from Build, leaves every icon off instead of
    // reading outside the vector.
    if (id >= 0 && static_cast<size_t>(id) < arIcons.size() && arIcons[static_cast<size_t>(id)])
        arIcons[static_cast<size_t>(id)]->SetActive(true);
    if (txtContent) txtContent->text = engine::Tr(GetWorld(), TextFor(id));
    if (txtTitle) txtTitle->text = engine::Tr(GetWorld(), TitleFor(id));
    // The price is fixed when the card opens, so the amount shown is the amount charged.
    cost = CostFor(id);
    if (txtCost) txtCost->text = std::to_string(cost);
    GetWorld().GetLog().Log("Show Lose");
}

// Applies to the out-of-space cause only; a bomb or shutter loss can be continued however many
// slots there are. It is also false when no row exists.
bool PopupLose::RowIsAtItsLimit() const {
    auto* row = nController::HoleSlotParent::gInstance(GetWorld());
    return loseID == kOutOfSpace && row && row->slots.size() >= nController::HoleSlotParent::kMaxSlots;
}

// Both refusals come before any change, so a refused click costs nothing and leaves the popup
// open. The row limit is tested first, so a player who is also short of coins sees the slot
// message.
void PopupLose::OnClickKeepPlaying() {
    auto* manager = nController::GameManager::Instance(GetWorld());
    if (RowIsAtItsLimit()) {
        if (manager) manager->ShowText(engine::N_("SLOT IS FULL!"));
        return;
    }
    auto& coin = PersistentData::Coin(GetWorld());
    // A balance equal to the cost is enough and leaves 0.
    if (coin.Value() < cost) {
        if (manager) manager->ShowText(engine::N_("Not enough coins"));
        return;
    }
    coin.Value(coin.Value() - cost);
    if (auto* counter = nButtonCoin::CoinController::gInstance(GetWorld())) counter->UpdateCoinAmount();
    // The cause is removed while the round is still stopped; continuing first would resume play on
    // a board still in its losing state.
    Ease();
    // Hidden first: a win reported during the loss opens the win popup as play goes on.
    HHide();
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) logic->Continue();
}

// Removes what lost the round, chosen by the stored loseID. An unknown cause changes nothing, and
// a missing row or level is skipped.
void PopupLose::Ease() {
    auto* level = nGameComponent::nLevel::Level::gInstance(GetWorld());
    switch (loseID) {
        case kOutOfSpace:
            if (auto* row = nController::HoleSlotParent::gInstance(GetWorld())) {
                row->InitNewSlot();
                row->InitNewSlot();
            }
            break;
        case kBombExploded:
            // The list is never emptied: a later continue walks the earlier screws again, harmlessly.
            if (!level) break;
            for (auto& w : level->screwBombExploded) {
                nGameComponent::nScrew::Screw* screw = w.Get();
                // The list holds weak references, so a screw destroyed since its bomb went off is
                // passed over.
                if (!screw) continue;
                screw->DeleteBomb();
                // The screw's first child is switched back on, so this relies on the order of
                // children under the screw's node.
                if (engine::Node* body = screw->GetNode()->GetChild(0)) body->SetActive(true);
            }
            break;
        case kShutterClosed:
            if (!level) break;
            // Goes through all the level's screws, since there is no separate list of those with
            // shutters; isShutter picks them out.
            for (auto& w : level->screws)
                if (auto* screw = w.Get(); screw && screw->isShutter) screw->DeleteShutter();
            break;
        default:
            break;
    }
}

// Takes one heart if a LiveController exists, then hides the popup. Unlike OnClickRetry, it loads
// no scene itself.
void PopupLose::OnClickGiveUp() {
    if (auto* lives = nController::LiveController::gInstance(GetWorld())) lives->DecreaseLive();
    HHide();
}

// Loads the game scene again without touching hearts or coins.
void PopupLose::OnClickRetry() {
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

PopupLose* PopupLose::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupLose", {940, 1080},
                                             engine::Tr(world, TitleFor(kOutOfSpace)), Ribbon::red);
    // The order of the sprites must follow the cause ids 0, 1 and 2, because Display uses the id
    // as the index into this list.
    std::vector<engine::Node*> icons;
    for (const char* sprite : {"ui/lose_space", "ui/lose_bomb", "ui/lose_shutter"}) {
        engine::Image* icon = ui.CreateImage(shell.card, "Icon", sprite, UiKit::FromTop(265, {440, 300}));
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        icons.push_back(icon->GetNode());
    }
    engine::Text* content =
        ui.CreateText(shell.card, "TxtContent", "", 44, UiKit::FromTop(515, {860, 200}), Palette::ink);
    content->raycastTarget = false;
    content->bestFit = true;
    content->bestFitMinSize = UiKit::kMinFontSize;
    engine::Text* cost = nullptr;
    // The "250" is only a starting caption; Display replaces it with the real cost through the
    // text pointer returned in cost.
    auto* keep = UiKit::MakeOfferButton(world, shell.card, "BtnKeepPlaying", "ui/button_green",
                                        UiKit::FromTop(750, {640, 180}), engine::Tr(world, "CONTINUE"),
                                        "ui/icon_coin", "250", &cost);
    auto* giveUp = UiKit::MakeButton(world, shell.card, "BtnGiveUp", "ui/button_red",
                                     UiKit::FromTop(945, {400, 140}, -215), engine::Tr(world, "GIVE UP"), 56);
    // A spent heart is the price of giving up.
    engine::Image* heart = ui.CreateImage(giveUp->GetNode(), "Heart", "ui/icon_heart",
                                          UIRect::Anchored({1, 1}, {26, 30}, {86, 86}));
    heart->raycastTarget = false;
    UiKit::MakeCaption(world, heart->GetNode(), "Minus", "-1", 36, UIRect::Stretch({0, 6}, {0, 0}));
    auto* retry = UiKit::MakeButton(world, shell.card, "BtnRetry", "ui/button_orange",
                                    UiKit::FromTop(945, {400, 140}, 215), engine::Tr(world, "RETRY"), 56);

    auto* popup = shell.root->AddComponent<PopupLose>();
    popup->txtContent = content;
    popup->txtCost = cost;
    popup->txtTitle = shell.title;
    popup->arIcons = icons;
    popup->btnKeepPlaying = keep;
    popup->btnGiveUp = giveUp;
    popup->btnRetry = retry;
    UiKit::Bind(keep, popup, &PopupLose::OnClickKeepPlaying);
    UiKit::Bind(giveUp, popup, &PopupLose::OnClickGiveUp);
    UiKit::Bind(retry, popup, &PopupLose::OnClickRetry);
    return popup;
}

}  // namespace nGame::nUI
