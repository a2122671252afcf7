/*
 * Picks the next tap a bot needs to use boosters, as a world point, or nothing when it should
 * wait. Next first finishes what is already under way, such as an open popup, a purchase or an
 * aimed hammer. Only when the game is idle does Wanted judge the board and Press turn its choice
 * into a tap on a button. One call gives at most one tap, so buying and using a booster takes
 * several calls, with _buying, _hammerAt and _settleUntil carrying the plan between them.
 */
#include "game/tools/BotBoosters.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LevelManager.h"
#include "game/controller/PersistentData.h"
#include "game/rules/TapRules.h"
#include "game/ui/BoardFraming.h"
#include "game/ui/PopupBuyBooster.h"
#include "game/ui/PopupUnlockBooster.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nTools {

using nController::GameLogic;
using nController::PersistentData;
using nGameComponent::nScrew::Screw;
using nUI::PopupBuyBooster;
using nUI::UIButtonBooster;
using nUI::UIIngame;

namespace {

// The enum's value indexes both the shop's prices and the HUD's buttons, so all three must keep
// the same order.
size_t Index(TypeBooster t) {
    return static_cast<size_t>(t);
}

int Price(engine::World& world, TypeBooster t) {
    const auto* shop = PopupBuyBooster::gInstance(world);
    // Without a shop the price is 1 << 30, or 1,073,741,824 coins, which in effect leaves only
    // boosters in stock available.
    return shop ? shop->boosterCost[Index(t)] : 1 << 30;
}

// The button is there to press and would give a booster: unlocked, and in stock or affordable.
bool Available(engine::World& world, TypeBooster t) {
    UIIngame* hud = UIIngame::Instance(world);
    UIButtonBooster* button = hud ? hud->boosterButtons[Index(t)] : nullptr;
    if (!button || !button->GetNode()->IsActiveInHierarchy() || !button->IsUnlocked()) return false;
    return UIButtonBooster::StockOf(world, t).Value() > 0 ||
           PersistentData::Coin(world).Value() >= Price(world, t);
}

}  // namespace

// A null, hidden or covered node gives no point, so callers can pass a missing button straight in
// and ask again on a later call.
std::optional<engine::Vec2> BotBoosters::WorldPointOf(engine::World& world, engine::Node* ui) {
    auto* rect = ui ? ui->GetComponent<engine::RectTransform>() : nullptr;
    auto* camera = engine::Camera::GetMain(world);
    if (!rect || !camera || !ui->IsActiveInHierarchy()) return std::nullopt;
    // The corners are read next, so pending layout changes have to be applied first.
    world.GetUI().LayoutIfChanged();
    const auto corners = rect->GetWorldCorners();
    // The mean of two opposite corners is the centre: (0, 0) and (4, 2) give (2, 1).
    const engine::Vec2 screen = world.GetUI().CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    // Something over the button (a consent form, an ad) would take the press: wait for it to go.
    const engine::Graphic* top = world.GetUI().Raycast(screen);
    // The topmost graphic may be a child of the button, so the walk goes up the parents until it
    // meets the button or runs out.
    const engine::Node* hit = top ? top->GetNode() : nullptr;
    while (hit && hit != ui) hit = hit->GetParent();
    if (!hit) return std::nullopt;
    // A tap is sent through the unframed view wherever that view has UI (see TapWorldPoint).
    return nUI::BoardFraming::ReferenceScreenToWorld(world, screen);
}

// Next has already dealt with popups and the hammer state when it asks this, so there it holds
// back new choices during a running drill or hammer and the settling time.
bool BotBoosters::Busy(engine::World& world) const {
    const auto* shop = PopupBuyBooster::gInstance(world);
    const auto* gift = nUI::PopupUnlockBooster::gInstance(world);
    const GameLogic* logic = GameLogic::gInstance(world);
    const UIIngame* hud = UIIngame::Instance(world);
    return (shop && shop->IsShow()) || (gift && gift->IsShow()) ||
           (logic && logic->GetState() == nController::State::Hammer) ||
           (hud && (hud->isDrillUsing || hud->isHammerUsing)) || world.GetTime().GetTime() < _settleUntil;
}

// The stock tells what the tap will do: with some left it counts as a use, with none it starts a
// purchase that Next completes. Nothing is counted when the button can't be reached.
std::optional<engine::Vec2> BotBoosters::Press(engine::World& world, TypeBooster type) {
    UIButtonBooster* button = UIIngame::Instance(world)->boosterButtons[Index(type)];
    const auto at = WorldPointOf(world, button->GetNode());
    if (!at) {
        // Wanted chose the target before this press; without a tap it is dropped, to be chosen
        // afresh.
        if (type == TypeBooster::Hammer) _hammerAt.reset();
        return std::nullopt;
    }
    if (UIButtonBooster::StockOf(world, type).Value() > 0) {
        ++_used;
        // Game time, not frames: a press at 12.0 s keeps Busy true until 12.7 s.
        _settleUntil = world.GetTime().GetTime() + 0.7;  // the extra box's boxes slide for 0.5 s
    } else {
        _buying = type;
    }
    return at;
}

std::optional<TypeBooster> BotBoosters::Wanted(engine::World& world, const Board& board) {
    if (board.boxFits) return std::nullopt;
    GameLogic* logic = GameLogic::gInstance(world);
    auto* queue = nController::BoxesParent::gInstance(world);
    auto* row = nController::HoleSlotParent::gInstance(world);
    auto* current = queue ? queue->GetCurrentBox() : nullptr;
    if (!logic || !row || !current) return std::nullopt;
    // A screw on the board fits the waiting box: open it beside the current one. The others only when
    // the row is about to fill.
    auto* next = queue->GetNextBox();
    if (next && next != current && !logic->isExtraBoxUsed && next->GetFreeSlot() &&
        Available(world, TypeBooster::ExtraBox))
        for (Screw* s : board.movable)
            if (s->ScrewId == next->ScrewId) return TypeBooster::ExtraBox;
    // The hammer and the drill are considered only with one free slot or none.
    if (board.freeSlots > 1) return std::nullopt;
    // A screw the box needs lies under glass: break the glass over it.
    if (Available(world, TypeBooster::Hammer))
        if (auto* level = nGameComponent::nLevel::Level::gInstance(world))
            for (Screw* s : level->GetScrew())
                if (s->currentState == eScrewState::InBar &&
                    nRules::TapRules::BoxFits(current->Facts(), s->ScrewId, s->screwShape) &&
                    s->IsBlocked()) {
                    // Kept for a later call, since the strike follows once the game has entered
                    // its hammer state.
                    _hammerAt = s->GetNode()->GetPosition().XY();
                    return TypeBooster::Hammer;
                }
    // A row of eight slots may still be drilled, one of nine may not.
    if (row->slots.size() < 9 && Available(world, TypeBooster::Drill)) return TypeBooster::Drill;
    return std::nullopt;
}

std::optional<engine::Vec2> BotBoosters::Next(engine::World& world, const Board& board) {
    if (auto* gift = nUI::PopupUnlockBooster::gInstance(world); gift && gift->IsShow())
        return WorldPointOf(world, gift->btnGetIt ? gift->btnGetIt->GetNode() : nullptr);
    if (auto* shop = PopupBuyBooster::gInstance(world); shop && shop->IsShow()) {
        // Exactly the price is enough: at a cost of 100, 100 coins buy and 99 close the shop.
        const bool affordable =
            PersistentData::Coin(world).Value() >= shop->boosterCost[Index(shop->typeBooster)];
        auto* button = affordable ? shop->btnGetIt : shop->btnClose;
        if (!affordable) _buying.reset();
        return WorldPointOf(world, button ? button->GetNode() : nullptr);
    }
    if (_buying) {  // bought: now use it
        const TypeBooster t = *_buying;
        // Cleared before the stock is checked, so a purchase is followed up once; if no stock came
        // of it, the choice falls back to Wanted.
        _buying.reset();
        if (UIButtonBooster::StockOf(world, t).Value() > 0) return Press(world, t);
    }
    GameLogic* logic = GameLogic::gInstance(world);
    if (logic && logic->GetState() == nController::State::Hammer) {
        if (_hammerAt) {
            const engine::Vec2 at = *_hammerAt;
            // One target serves one strike; if the hammer state is still on at the next call, the
            // cancel button is tapped instead.
            _hammerAt.reset();
            return at;
        }
        UIIngame* hud = UIIngame::Instance(world);  // nothing left to strike
        return WorldPointOf(world, hud && hud->btnCancelHammer ? hud->btnCancelHammer->GetNode() : nullptr);
    }
    if (Busy(world) || !logic || logic->IsPause()) return std::nullopt;
    if (const auto t = Wanted(world, board)) return Press(world, *t);
    return std::nullopt;
}

}  // namespace nGame::nTools
