/*
 * Works out which booster the current level brings, presents it if the unlock flag is raised, and
 * adds one to its stock when the player claims it. Start makes the decision, Show fills the card
 * and lowers the flag, and OnClickGetIt pays out and hides the popup. typeBooster carries the
 * choice from Start or Show to the claim.
 */
#include "game/ui/PopupUnlockBooster.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/extension/IntExtension.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

// The texts are marked with N_ and returned untranslated, as message ids.
const char* PopupUnlockBooster::ContentFor(TypeBooster type) {
    switch (type) {
        case TypeBooster::Drill:
            return engine::N_("Get one more hole");
        case TypeBooster::Hammer:
            return engine::N_("Shatter a glass");
        case TypeBooster::ExtraBox:
            return engine::N_("Activate next toolbox");
    }
    return nullptr;
}

void PopupUnlockBooster::Start() {
    // The booster the level before this one introduced (levels 5, 10, 15 bring the three in turn).
    const int played = nController::GameManager::PlayedLevel(GetWorld());
    // Each group of five levels maps to one value: level 5 gives 4 / 5 = 0, level 10 gives 9 / 5 =
    // 1 and level 15 gives 14 / 5 = 2. Without taking one off first, level 5 would already fall in
    // the next group. Level 20 gives 3, so the value must pass IsBooster before it is used as a
    // booster.
    const auto t =
        static_cast<TypeBooster>(lib::zanth::Extension::IntExtension::AddSaturated(played, -1) / 5);
    typeBooster = t;
    auto* gm = nController::GameManager::Instance(GetWorld());
    // Past the last booster there is nothing to present; the flag is left for nobody.
    if (gm && gm->isNewBoosterUnlock && IsBooster(t)) Show(t);
}

// The flag is lowered as soon as the booster is shown, not when it is claimed, so a later Start
// does not present it again.
void PopupUnlockBooster::Show(TypeBooster type) {
    SShow();
    typeBooster = type;
    ShowFace(type, ContentFor(type));
    if (auto* gm = nController::GameManager::Instance(GetWorld())) gm->isNewBoosterUnlock = false;
}

// typeBooster may hold a value outside the enumeration, since Start assigns it before checking, so
// it is checked again before a stock is looked up. The popup hides either way.
void PopupUnlockBooster::OnClickGetIt() {
    if (IsBooster(typeBooster)) {
        auto& stock = UIButtonBooster::StockOf(GetWorld(), typeBooster);
        stock.Value(lib::zanth::Extension::IntExtension::AddSaturated(stock.Value(), 1));
    }
    HHide();
}

PopupUnlockBooster* PopupUnlockBooster::Build(engine::World& world, engine::Node* canvasNode) {
    BoosterCard card = UiKit::MakeBoosterCard(world, canvasNode, "PopupUnlockBooster");
    UiKit::MakeCaption(world, card.shell.card, "Caption", engine::Tr(world, "NEW BOOSTER!"), 64,
                       UIRect::Centered({0, 292}, {700, 90}), Palette::gold);
    auto* claim =
        UiKit::MakeButton(world, card.shell.card, "BtnGetIt", "ui/button_green",
                          UIRect::Anchored({0.5f, 0}, {0, 50}, {520, 150}), engine::Tr(world, "CLAIM"), 72);
    auto* popup = card.shell.root->AddComponent<PopupUnlockBooster>();
    // BindFace hands the card's parts to the BoosterFace base, so it has to come before any Show,
    // which writes to them through ShowFace.
    popup->BindFace(card);
    popup->btnGetIt = claim;
    engine::Weak<PopupUnlockBooster> weak(popup);
    claim->onClick.Subscribe([weak] {
        if (auto* p = weak.Get()) p->OnClickGetIt();
    });
    return popup;
}

}  // namespace nGame::nUI
