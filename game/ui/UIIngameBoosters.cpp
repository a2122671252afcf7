// The HUD's booster side: the booster row, the drill sequence, the hammer mode and the extra box.
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/extension/IntExtension.h"
#include "lib/zanth/ui/UIButtonScale.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::GameLogic;
using nController::PersistentData;

namespace {

// Both directions in ShowSideBoosters use this length, so the side buttons shrink and grow at the
// same pace.
constexpr float kButtonSeconds = 0.3f;

// The hammer button while armed: its icon lifts and rocks, ready to strike; cancelled, it settles back.
std::shared_ptr<const engine::AnimatorController> HammerButtonController() {
    // Built on the first call and shared by later ones. That works because the samplers keep no
    // node of their own: the button to pose is passed in each time.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        // Sets absolute values from lift and angle, so frames never add up. The 8 is the icon's
        // height in BuildBooster, which makes lift 0 the resting place; a lift of 18 gives y 26
        // and scale 1.15.
        auto pose = [](engine::Node& button, float lift, float angle) {
            if (engine::Node* icon = button.Find("Unlock/Icon")) {
                icon->SetLocalPosition({0, 8 + lift, 0});
                icon->SetLocalEulerAngles({0, 0, angle});
                const float s = 1 + lift / 120;
                icon->SetLocalScale({s, s, 1});
            }
        };
        auto use = std::make_shared<engine::AnimationClip>("use_hammer", 0.8f, true);
        // 6.2832 is one full turn of the sine over the 0.8 s clip, so the loop joins without a
        // jump: the angle is 0 at the start, 14 at 0.2 s, -14 at 0.6 s and back to 0 at the end.
        use->SetSampler(
            [pose](engine::Node& button, float t) { pose(button, 18, 14 * std::sin(t / 0.8f * 6.2832f)); });
        auto cancel = std::make_shared<engine::AnimationClip>("cancel_hammer", 0.2f, false);
        cancel->SetSampler([pose](engine::Node& button, float t) {
            // Runs from 1 down to 0, and the min keeps it from going negative past 0.2 s. Halfway,
            // at 0.1 s, the lift is 9 and the scale 1.075, while the angle is 0 from the first
            // sample on.
            const float k = 1 - std::min(1.0f, t / 0.2f);
            pose(button, 18 * k, 0);
        });
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Rest", std::make_shared<engine::AnimationClip>("Rest", 0.1f, true));
        c->AddState("use_hammer", use).AddState("cancel_hammer", cancel).SetDefaultState("Rest");
        return c;
    }();
    return controller;
}

// A booster button: the unlocked look (icon with the add or count badge) and the locked look.
UIButtonBooster* BuildBooster(engine::World& world, engine::Node* parent, const char* name, const char* icon,
                              float x, TypeBooster type, int unlockLevel) {
    engine::UIBuilder ui(world);
    // The row's x values of -300, 0 and 300 with a width of 200 leave gaps of 100 between the
    // buttons.
    engine::Image* slot =
        ui.CreateImage(parent, name, "ui/booster_slot", UIRect::Anchored({0.5f, 0}, {x, 160}, {200, 200}));
    slot->type = engine::Image::Type::Sliced;
    engine::Node* node = slot->GetNode();
    node->AddComponent<lib::zanth::UI::Button::UIButtonScale>();
    engine::Node* unlock = ui.CreateRect(node, "Unlock", UIRect::Stretch())->GetNode();
    engine::Image* art = ui.CreateImage(unlock, "Icon", icon, UIRect::Centered({0, 8}, {132, 132}));
    // The art, badges and lock pictures don't take raycasts, so a press lands on the slot image,
    // whose node carries the button components.
    art->raycastTarget = false;
    art->preserveAspect = true;
    engine::Image* add =
        ui.CreateImage(unlock, "ItemAdd", "ui/icon_add", UIRect::Anchored({1, 1}, {14, 14}, {72, 72}));
    add->raycastTarget = false;
    // Uses the same corner rect as ItemAdd, so with both active the badge would cover the add
    // sign. The button gets both nodes to switch them separately.
    engine::Image* badge =
        ui.CreateImage(unlock, "ItemCount", "ui/icon_badge", UIRect::Anchored({1, 1}, {14, 14}, {72, 72}));
    badge->raycastTarget = false;
    engine::Text* total =
        UiKit::MakeCaption(world, badge->GetNode(), "TxtItemTotal", "0", 40, UIRect::Stretch({0, 4}, {0, 0}));

    engine::Node* lock = ui.CreateRect(node, "Lock", UIRect::Stretch())->GetNode();
    engine::Image* shade = ui.CreateImage(lock, "Shade", "ui/booster_slot", UIRect::Stretch(),
                                          engine::Color(0.35f, 0.38f, 0.45f, 1));
    shade->raycastTarget = false;
    engine::Image* padlock =
        ui.CreateImage(lock, "Padlock", "ui/icon_lock", UIRect::Centered({0, 22}, {104, 104}));
    padlock->raycastTarget = false;
    padlock->preserveAspect = true;
    // The 1 is only a starting text; the real level travels to the button as levelUnlock, next to
    // this label.
    engine::Text* level =
        UiKit::MakeCaption(world, lock, "TxtLockLevel", engine::Tr(world, "LEVEL {}", 1),
                           UiKit::kMinFontSize + 2, UIRect::Anchored({0.5f, 0}, {0, 10}, {196, 56}));
    // The text starts at 38 and may shrink no further than 36, which leaves a long translation
    // little room beyond the 196 width.
    level->bestFit = true;
    level->bestFitMinSize = UiKit::kMinFontSize;

    // The fields are filled after AddComponent returns, so nothing that runs inside that call can
    // count on them.
    auto* button = node->AddComponent<UIButtonBooster>();
    button->typeBooster = type;
    button->levelUnlock = unlockLevel;
    button->goUnlock = unlock;
    button->goLock = lock;
    button->goItemAdd = add->GetNode();
    button->goItemCount = badge->GetNode();
    button->txtItemTotal = total;
    button->txtLockLevel = level;
    return button;
}

}  // namespace

// The index in buttons matches kBoosterUnlockLevels: 0 drill, 1 hammer, 2 extra box. The creation
// order differs on purpose, as it decides what is drawn on top: drill and extra box, then the
// mask, then the hammer.
UIIngame::BoosterControls UIIngame::BuildBoosterRow(engine::World& world, engine::Node* group) {
    engine::UIBuilder ui(world);
    BoosterControls row;
    row.row = ui.CreateRect(group, "Boosters", UIRect::Stretch())->GetNode();
    // From here on group means the new row node, so the mask and the buttons all become its
    // children.
    group = row.row;
    row.buttons[0] = BuildBooster(world, group, "BtnBoosterHole", "ui/icon_drill", -300, TypeBooster::Drill,
                                  kBoosterUnlockLevels[0]);
    row.buttons[2] = BuildBooster(world, group, "BtnBoosterToolbox", "ui/icon_extra_box", 300,
                                  TypeBooster::ExtraBox, kBoosterUnlockLevels[2]);
    // Hammer mode dims the screen under the hammer button, says what to do and offers a way out; taps
    // still reach the board. The way out stands in the booster row where the extra-box button shrinks
    // away (drawn over it, so it takes a press at once; above the row it would lie over a tutorial
    // line's caption strip).
    engine::Image* mask = ui.CreateImage(group, "Mask", "", UIRect::Stretch(), engine::Color(0, 0, 0, 0.35f));
    mask->raycastTarget = false;
    row.mask = mask->GetNode();
    UiKit::MakeCaption(world, row.mask, "Hint", engine::Tr(world, "Tap a glass bar to break it"), 56,
                       UIRect::Anchored({0.5f, 0}, {0, 560}, {1000, 90}));
    row.cancel = UiKit::MakeButton(world, row.mask, "BtnCancelHammer", "ui/button_red",
                                   UIRect::Anchored({0.5f, 0}, {300, 160}, {330, 130}),
                                   engine::Tr(world, "CANCEL"), 56);
    // The hint and the cancel button are children of the mask, so this one switch hides and shows
    // all three.
    row.mask->SetActive(false);
    // Made after the mask so that the hammer button stays bright above the dimming.
    row.buttons[1] = BuildBooster(world, group, "BtnBoosterHammer", "ui/icon_hammer", 0, TypeBooster::Hammer,
                                  kBoosterUnlockLevels[1]);
    auto* anim = row.buttons[1]->GetNode()->AddComponent<engine::Animator>();
    anim->SetController(HammerButtonController());
    // Stays off until OnClickBoosterHammer enables it, so no clip poses the icon before then.
    anim->SetEnabled(false);

    return row;
}

// Without a GameLogic the answer is no, the same as for a paused round or one that isn't being
// played.
bool UIIngame::BoostersAccepted(engine::World& world) {
    const GameLogic* logic = GameLogic::gInstance(world);
    return logic && logic->GetRoundState() == nController::RoundState::Playing && !logic->IsPause();
}

bool UIIngame::HasBoxToOpen(engine::World& world) {
    const nController::BoxesParent* queue = nController::BoxesParent::gInstance(world);
    return queue && queue->GetNextBox();
}

// The hammer button is left out because it stays up as the sign of the mode. A missing button is
// skipped.
void UIIngame::ShowSideBoosters(bool show) {
    auto& tweens = GetWorld().GetTweens();
    for (UIButton* b : {btnBoosterHole, btnBoosterToolbox}) {
        if (!b) continue;
        engine::Node* node = b->GetNode();
        // A shrink may still be running when the buttons are asked back; two tweens on one node
        // would both write its scale.
        tweens.Kill(node);
        if (show) {
            // Needed before growing, since a finished shrink has left the node inactive.
            node->SetActive(true);
            tweens.DOScale(node, {1, 1, 1}, kButtonSeconds).SetEase(engine::Ease::OutBack);
        } else {
            // The node can go away before the shrink ends, so the callback holds it weakly. It is
            // deactivated only on completion, otherwise the shrink would not be seen.
            engine::Weak<engine::Node> weak(node);
            tweens.DOScale(node, {0, 0, 0}, kButtonSeconds).SetEase(engine::Ease::InBack).OnComplete([weak] {
                if (engine::Node* n = weak.Get()) n->SetActive(false);
            });
        }
    }
}

// Arms the hammer: game logic, button animation, side buttons and mask change together. The flag
// makes a second press while armed do nothing.
void UIIngame::OnClickBoosterHammer() {
    if (isHammerUsing) return;
    if (auto* logic = GameLogic::gInstance(GetWorld())) logic->UseHammer();
    if (auto* anim =
            btnBoosterHammer ? btnBoosterHammer->GetNode()->GetComponent<engine::Animator>() : nullptr) {
        anim->SetEnabled(true);
        anim->Play("use_hammer");
    }
    ShowSideBoosters(false);
    if (goMask) goMask->SetActive(true);
    isHammerUsing = true;
}

// Takes back what arming did, but leaves isHammerUsing alone; OnClickCancelHammerControl clears it
// after this call.
void UIIngame::OnClickCancelHammer() {
    if (auto* anim =
            btnBoosterHammer ? btnBoosterHammer->GetNode()->GetComponent<engine::Animator>() : nullptr)
        anim->Play("cancel_hammer");
    if (goMask) goMask->SetActive(false);
    if (auto* logic = GameLogic::gInstance(GetWorld())) logic->SetState(nController::State::Idle);
    // The delayed call can come after the HUD is gone, so it must not hold a plain this.
    engine::Weak<UIIngame> self(this);
    auto restore = [self] {
        if (UIIngame* hud = self.Get()) hud->ShowSideBoosters(true);
    };
    // With no GameManager there is nobody to run the delay, so the buttons come back at once
    // rather than not at all.
    if (auto* gm = nController::GameManager::Instance(GetWorld()))
        gm->DelayDoFunction(0.5f, restore);
    else
        restore();
    // Every run adds a hammer to the stored count, so this must run just once per arming; the
    // checks in OnClickCancelHammerControl see to that for its presses.
    auto& hammers = PersistentData::CountBoosterHammer(GetWorld());
    hammers.Value(lib::zanth::Extension::IntExtension::AddSaturated(hammers.Value(), 1));
}

// Both the HUD's flag and the logic's Hammer state must hold. Once the logic has moved on to
// another state the press is ignored and no hammer is given back; after a cancel the cleared flag
// stops a second press.
void UIIngame::OnClickCancelHammerControl() {
    const GameLogic* logic = GameLogic::gInstance(GetWorld());
    if (!isHammerUsing || !logic || logic->GetState() != nController::State::Hammer) return;
    OnClickCancelHammer();
    isHammerUsing = false;
}

void UIIngame::OnClickBoosterBonusHole() {
    if (!isDrillUsing) StartCoroutine(CoUseBonusHole());
}

// The drill appears at once, the slot comes after 1 s and the drill leaves after 1.5 s. The
// parents are looked up again after each wait, because they may have gone in the meantime.
engine::Task UIIngame::CoUseBonusHole() {
    isDrillUsing = true;
    // The drill bores where the new slot will be: one place right of the last slot.
    if (GameLogic* logic = GameLogic::gInstance(GetWorld()); logic && logic->goDrill) {
        auto* row = nController::HoleSlotParent::gInstance(GetWorld());
        // Falls back in steps: the last slot's position, else the row's own, else the origin.
        engine::Vec3 at = row ? row->GetNode()->GetPosition() : engine::Vec3{};
        if (row && !row->slots.empty())
            if (auto* last = row->slots.back().Get()) at = last->GetNode()->GetPosition();
        logic->goDrill->SetActive(true);
        // Slots are taken to stand 1.5 apart, so with the last one at x 3 the drill goes to 4.5.
        logic->goDrill->SetPosition({at.x + 1.5f, at.y, at.z});
    }
    co_await engine::WaitForSeconds{1};
    if (auto* row = nController::HoleSlotParent::gInstance(GetWorld())) {
        // InitNewSlot may add nothing; without comparing sizes, an old slot would then be shrunk
        // and popped in again.
        const size_t before = row->slots.size();
        row->InitNewSlot();
        if (row->slots.size() > before)
            if (auto* added = row->slots.back().Get()) {
                // Starts small and grows for 0.3 s, which ends within the 0.5 s the drill still
                // stays.
                added->GetNode()->SetLocalScale({0.2f, 0.2f, 1});
                GetWorld()
                    .GetTweens()
                    .DOScale(added->GetNode(), {1, 1, 1}, 0.3f)
                    .SetEase(engine::Ease::OutBack);
            }
    }
    co_await engine::WaitForSeconds{0.5};
    if (GameLogic* logic = GameLogic::gInstance(GetWorld()); logic && logic->goDrill)
        logic->goDrill->SetActive(false);
    // Cleared last, so presses are ignored for the whole sequence and two drills can't overlap.
    isDrillUsing = false;
}

// A used extra box ends in a message at most. If there is no GameLogic to ask, the request still
// goes to the box queue.
void UIIngame::OnClickBoosterExtraBox() {
    const GameLogic* logic = GameLogic::gInstance(GetWorld());
    if (logic && logic->isExtraBoxUsed) {
        if (auto* gm = nController::GameManager::Instance(GetWorld()))
            gm->ShowText(engine::N_("The extra box has already been used"));
        return;
    }
    if (auto* queue = nController::BoxesParent::gInstance(GetWorld())) queue->OnMoveExtraBox();
}

}  // namespace nGame::nUI
