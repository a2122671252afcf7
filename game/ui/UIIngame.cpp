/*
 * Builds the panel over the board and fills it for the level being played, or puts a message card
 * in the board's place. Build creates the widgets first, then adds the UIIngame component and
 * hands it their pointers. Awake registers the panel so that other code can reach it, and Start
 * ties it to the hammer events of GameLogic. After that ShowMainUI sets it up for a board, while
 * ShowNoMoreLevels and ShowLevelUnreadable both go through ShowBoardCard, which also changes what
 * the retry button does.
 */
#include "game/ui/UIIngame.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/render/SpriteRenderer.h"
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
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LevelManager.h"
#include "game/controller/LiveController.h"
#include "game/ui/BoardFraming.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/tool/Rotater.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;

void UIIngame::Awake() {
    // Registered twice: under its own type for code that calls UIIngame::Instance, and as
    // ILevelScreen for code that knows only that interface.
    lib::zanth::InstanceSlot<UIIngame>::Of(GetWorld()) = this;
    lib::zanth::Port<nController::ILevelScreen>::Provide(GetWorld(), *this, *this);
    PanelUI::Awake();
    SShow();
}

void UIIngame::Start() {
    auto* logic = nController::GameLogic::gInstance(GetWorld());
    // Without a GameLogic at this moment the panel never hears of the hammer, since the
    // subscription is not tried again later.
    if (!logic) return;
    engine::Weak<UIIngame> self(this);
    // A strike ends in two steps. The blow itself closes hammer mode, but isHammerUsing is cleared
    // only by onHammerDone below, when the strike is over.
    logic->onHammerStruck.Subscribe([self] {
        if (UIIngame* hud = self.Get()) hud->OnClickCancelHammer();
    });
    logic->onHammerDone.Subscribe([self] {
        if (UIIngame* hud = self.Get()) hud->isHammerUsing = false;
    });
}

namespace {

using nGameComponent::nScrew::Screw;

// One row of the tutorial table: the level, its line, and a test that tells whether a given screw
// has the feature.
struct Tutorial {
    int level;  // one after its unlock constant: the first level the feature appears on
    const char* line;
    bool (*shows)(const Screw&);
};

// The lines are only marked for translation here. They stay in the source language until
// ShowMainUI passes them to Tr. The tests capture nothing, so they fit plain function pointers and
// the table can be constexpr.
constexpr Tutorial kTutorials[] = {
    {Constant::LEVEL_UNLOCK_SCREW + 1, engine::N_("Use flower-shaped \r\nscrews as required"),
     [](const Screw& s) { return s.screwShape == eScrewShape::Star; }},
    {Constant::LEVEL_UNLOCK_ROPE + 1, engine::N_("Screws linked together \r\nmove as one"),
     [](const Screw& s) { return static_cast<bool>(s.linkScrew); }},
    {Constant::LEVEL_UNLOCK_ICE + 1, engine::N_("Gather any three screws \r\nto break the ice"),
     [](const Screw& s) { return s.isIce; }},
    {Constant::LEVEL_UNLOCK_SHUTTER + 1, engine::N_("The Gate opens or closes \r\nwith every movement"),
     [](const Screw& s) { return s.isShutter; }},
    {Constant::LEVEL_UNLOCK_BOMB + 1, engine::N_("Pick the bomb before \r\nyou run out of moves"),
     [](const Screw& s) { return s.isBomb; }},
};

}  // namespace

// Goes by the level number alone and returns the untranslated line, or null for a level that
// introduces nothing.
const char* UIIngame::TutorialFor(int level) {
    for (const Tutorial& t : kTutorials)
        if (t.level == level) return t.line;
    return nullptr;
}

// One matching screw is enough. If a row matches the level but the board lacks its feature, the
// search goes on, so of two features sharing a level the first one present on the board wins. Null
// means no line to show.
const char* UIIngame::TutorialFor(int level, const nGameComponent::nLevel::Level& lv) {
    for (const Tutorial& t : kTutorials) {
        if (t.level != level) continue;
        // The line teaches what the board shows; a board without the feature keeps it hidden.
        for (const Screw* s : lv.GetNode()->GetComponentsInChildren<Screw>(false))
            if (t.shows(*s)) return t.line;
    }
    return nullptr;
}

// Expects the level to be loaded already, because the tutorial line and the hard look are read
// from the LevelManager's current level. With no current level the panel shows the caption in
// white, with no line and no marker.
void UIIngame::ShowMainUI(int level) {
    if (txtLevel) txtLevel->text = engine::Tr(GetWorld(), "LEVEL {}", level);
    if (boardMessage) boardMessage->SetActive(false);
    auto* manager = nController::LevelManager::Instance(GetWorld());
    auto* lv = manager ? manager->currentLevel.Get() : nullptr;
    if (txtTutorial) {
        // The line may still be hidden from the build or an earlier call, so it is switched on
        // first and off again if there is nothing to say.
        txtTutorial->GetNode()->SetActive(true);
        if (const char* line = lv ? TutorialFor(level, *lv) : nullptr)
            txtTutorial->text = engine::Tr(GetWorld(), line);
        else
            txtTutorial->GetNode()->SetActive(false);
        // Has to follow the final state of the line, which the strip copies.
        ShowTutorialStrip();
    }
    const bool hard = lv && lv->isLevelHard;
    // The marker is found by position, as the first child of the caption. Anything placed before
    // it there would be switched in its stead.
    engine::Node* marker =
        txtLevel && txtLevel->GetNode()->GetChildCount() > 0 ? txtLevel->GetNode()->GetChild(0) : nullptr;
    if (hard) {
        StartCoroutine(CoWaitStartLevel());
        if (txtLevel) txtLevel->color = kHardColor;
        if (marker) marker->SetActive(true);
    } else {
        // Both looks are set in full, so an ordinary level shown after a hard one loses the red
        // caption and the marker.
        if (txtLevel) txtLevel->color = engine::Color::White();
        if (marker) marker->SetActive(false);
    }
}

// Runs as a coroutine beside the level: banner and hold go on together, and both go off after
// kStartBannerSeconds. The hold is taken and released under the same key, this panel. Without a
// banner node the board is still held for that time.
engine::Task UIIngame::CoWaitStartLevel() {
    if (popupStartLevel) popupStartLevel->SetActive(true);
    // A hold, not the popups' flag: the settings opened over the banner stay paused when it goes.
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) logic->HoldPause(this, true);
    co_await engine::WaitForSeconds{kStartBannerSeconds};
    // GameLogic is looked up again rather than kept across the wait, as it may be gone by then.
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) logic->HoldPause(this, false);
    if (popupStartLevel) popupStartLevel->SetActive(false);
}

void UIIngame::OnClickRetry() {
    // Set by ShowBoardCard. This path reloads the game scene and returns before the LiveController
    // is asked for a heart.
    if (_noBoard) {
        GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
        return;
    }
    if (auto* controller = nController::LiveController::gInstance(GetWorld())) controller->DecreaseLive();
}

// The level number is not used. The count picks the wording: in English 1 gives "the only level",
// and 12 gives "You have finished all 12 levels!".
void UIIngame::ShowNoMoreLevels(int, int finished) {
    const engine::World& w = GetWorld();
    ShowBoardCard(engine::Tr(w, "ALL CLEAR"), engine::Tr(w, "WELL DONE!"), "ui/trophy",
                  engine::TrN(w, "You have finished the only level!\nMore levels coming soon.",
                              "You have finished all {} levels!\nMore levels coming soon.", finished));
}

void UIIngame::ShowLevelUnreadable(int level) {
    const engine::World& w = GetWorld();
    ShowBoardCard(engine::Tr(w, "LEVEL {}", level), engine::Tr(w, "SORRY!"), "ui/icon_close",
                  engine::Tr(w, "This level could not be loaded.\nPlease update the game."));
}

// Takes texts that are already translated and the name of a sprite. It changes the panel around
// the card as well as the card itself, and each widget may be missing.
void UIIngame::ShowBoardCard(const std::string& caption, const std::string& title, const std::string& icon,
                             const std::string& text) {
    // From here on OnClickRetry reloads the scene instead of spending a heart.
    _noBoard = true;
    if (txtLevel) txtLevel->text = caption;
    if (txtTutorial) txtTutorial->GetNode()->SetActive(false);
    ShowTutorialStrip();
    // Nothing of a board shows behind the card: no holding row, no boosters to press.
    if (boosterRow) boosterRow->SetActive(false);
    // The holding row belongs to HoleSlotParent and not to this panel, so hiding boosterRow does
    // not cover it.
    if (auto* row = nController::HoleSlotParent::gInstance(GetWorld()); row && row->tray)
        row->tray->GetNode()->SetActive(false);
    if (boardMessageTitle) boardMessageTitle->text = title;
    if (boardMessageIcon) boardMessageIcon->SetSprite(icon);
    if (boardMessageText) boardMessageText->text = text;
    if (boardMessage) boardMessage->SetActive(true);
}

void UIIngame::ShowTutorialStrip() {
    engine::Node* strip = txtTutorial ? txtTutorial->GetNode()->GetParent() : nullptr;
    // The name is checked because a line placed directly under a larger node would otherwise
    // switch that whole node off. The line's own flag is read, not its state in the tree: under a
    // hidden strip the line is never active in the tree, so the strip could not come back.
    if (strip && strip->GetName() == "TutorialStrip")
        strip->SetActive(txtTutorial->GetNode()->IsActiveSelf());
}

void UIIngame::OnClickSetting() {
    if (auto* popup = PopupSetting::gInstance(GetWorld())) popup->SShow();
}

namespace {

// Heart pill at the top-left: the heart with the count on it, then the countdown or "FULL".
nController::LiveController* BuildHeartCounter(engine::World& world, engine::Node* parent) {
    engine::UIBuilder ui(world);
    // The heart hangs half out of the pill: 92 - 62 = 30 puts its left edge in line with the retry
    // button. Its other 62 units lie over the pill, so the time text starts at 70 to clear it.
    engine::Image* pill =
        ui.CreateImage(parent, "LiveCounter", "ui/pill", UIRect::Anchored({0, 1}, {92, -34}, {250, 92}));
    pill->type = engine::Image::Type::Sliced;
    pill->raycastTarget = false;
    engine::Image* heart = ui.CreateImage(pill->GetNode(), "Heart", "ui/icon_heart",
                                          UIRect::Anchored({0, 0.5f}, {-62, 0}, {124, 124}));
    heart->raycastTarget = false;
    heart->preserveAspect = true;
    engine::Text* count =
        UiKit::MakeCaption(world, heart->GetNode(), "TxtLive", "5", 56, UIRect::Stretch({0, 6}, {0, 0}));
    engine::Text* time = UiKit::MakeCaption(world, pill->GetNode(), "TxtTime", engine::Tr(world, "FULL"), 50,
                                            UIRect::Stretch({70, 0}, {14, 0}));
    // The countdown and the translated "FULL" differ in length, so the text shrinks to fit, down
    // to the smallest font size of the kit.
    time->bestFit = true;
    time->bestFitMinSize = UiKit::kMinFontSize;
    // The controller sits on the pill's own node and gets both labels here, so it lives and dies
    // with the counter.
    auto* lives = pill->GetNode()->AddComponent<nController::LiveController>();
    lives->txtLive = count;
    lives->txtTime = time;
    return lives;
}

}  // namespace

// The canvas node becomes the parent of everything built here. The returned panel is a component
// on the "UIIngame" node, so it goes when that node is destroyed.
UIIngame* UIIngame::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    engine::Node* root = ui.CreateRect(canvasNode, "UIIngame", UIRect::Stretch())->GetNode();
    engine::Node* group = ui.CreateRect(root, "Group", UIRect::Stretch())->GetNode();

    // The top bar holds everything above the box row, which begins about 265 reference pixels down.
    engine::Image* top =
        ui.CreateImage(group, "TopBar", "ui/top_bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 280}});
    top->type = engine::Image::Type::Sliced;
    top->raycastTarget = false;
    nController::LiveController* lives = BuildHeartCounter(world, group);

    engine::Text* caption = UiKit::MakeCaption(world, group, "TxtLevel", engine::Tr(world, "LEVEL {}", 1), 78,
                                               UIRect::Anchored({0.5f, 1}, {0, -30}, {400, 100}));
    caption->bestFit = true;
    caption->bestFitMinSize = 40;
    caption->wrap = false;  // a long caption shrinks to one line rather than breaking in two
    // Must stay the first child of the caption, since ShowMainUI looks it up by that position. It
    // starts hidden and shows only on hard levels.
    engine::Image* marker = ui.CreateImage(caption->GetNode(), "HardMarker", "ui/icon_skull",
                                           UIRect::Anchored({0.5f, 0}, {0, -84}, {80, 80}));
    marker->raycastTarget = false;
    marker->preserveAspect = true;
    marker->GetNode()->SetActive(false);

    // The tutorial line has a strip of its own over the boosters; the board is framed above it.
    engine::Image* strip = ui.CreateImage(group, "TutorialStrip", "ui/toast",
                                          UIRect::Anchored({0.5f, 0}, {0, BoardFraming::kBottomReserved - 10},
                                                           {1040, BoardFraming::kCaptionStrip}),
                                          engine::Color(1, 1, 1, 0.9f));
    strip->type = engine::Image::Type::Sliced;
    strip->raycastTarget = false;
    engine::Text* tutorial =
        UiKit::MakeCaption(world, strip->GetNode(), "TxtTutorial", "", 54, UIRect::Stretch({30, 8}, {30, 8}));
    tutorial->bestFit = true;
    tutorial->bestFitMinSize = 40;
    // Line and strip both start hidden, and ShowMainUI opens them when the level has something to
    // teach.
    tutorial->GetNode()->SetActive(false);
    strip->GetNode()->SetActive(false);

    // The button ends at 138 + 132 = 270 units from the top, still within the 280 of the top bar.
    // The settings button mirrors it on the right.
    auto* retry = UiKit::MakeButton(world, group, "BtnRetry", "ui/button_round",
                                    UIRect::Anchored({0, 1}, {30, -138}, {kRoundButton, kRoundButton}), "");
    // The icon lies over the button, so it must let taps through to it.
    ui.CreateImage(retry->GetNode(), "Icon", "ui/icon_retry", UIRect::Centered({0, 4}, {95, 95}))
        ->raycastTarget = false;
    auto* setting =
        UiKit::MakeButton(world, group, "BtnSetting", "ui/button_round",
                          UIRect::Anchored({1, 1}, {-30, -138}, {kRoundButton, kRoundButton}), "");
    engine::Image* gear =
        ui.CreateImage(setting->GetNode(), "Icon", "ui/icon_settings", UIRect::Centered({0, 4}, {95, 95}));
    gear->raycastTarget = false;
    auto* turning = gear->GetNode()->AddComponent<lib::zanth::Tool::Rotater>();
    turning->SetSpeed(kGearTurnsPerSecond);
    turning->StartRotate();

    // Built before the message card, so the card comes later among the children of the group.
    BoosterControls boosters = BuildBoosterRow(world, group);

    // Instead of a board: after the last level, or when a level file cannot be read.
    engine::Image* card =
        ui.CreateImage(group, "BoardMessage", "ui/panel", UIRect::Centered({0, -40}, {880, 820}));
    card->type = engine::Image::Type::Sliced;
    engine::Image* ribbon = ui.CreateImage(card->GetNode(), "Ribbon", Ribbon::green,
                                           UIRect::Anchored({0.5f, 1}, {0, 10}, {760, 150}));
    ribbon->type = engine::Image::Type::Sliced;
    ribbon->raycastTarget = false;
    engine::Text* cardTitle =
        UiKit::MakeCaption(world, ribbon->GetNode(), "Title", engine::Tr(world, "WELL DONE!"), 70,
                           UIRect::Stretch({72, 34}, {72, 22}));
    cardTitle->wrap = false;
    cardTitle->bestFit = true;
    cardTitle->bestFitMinSize = 40;
    engine::Image* rays = ui.CreateImage(card->GetNode(), "Rays", "ui/rays", UiKit::FromTop(300, {560, 560}));
    rays->raycastTarget = false;
    // The rays are created after the ribbon, so they are moved to the front of the child list to
    // be drawn behind the ribbon and the icon.
    rays->GetNode()->SetSiblingIndex(0);
    engine::Image* cardIcon =
        ui.CreateImage(card->GetNode(), "Icon", "ui/trophy", UiKit::FromTop(290, {280, 300}));
    cardIcon->raycastTarget = false;
    cardIcon->preserveAspect = true;
    // Title, icon and text of the card are only starting values, as ShowBoardCard replaces all
    // three before the card is shown.
    engine::Text* msg = ui.CreateText(card->GetNode(), "Text", engine::Tr(world, "More levels coming soon!"),
                                      46, UiKit::FromTop(640, {800, 220}), Palette::ink);
    msg->raycastTarget = false;
    msg->bestFit = true;
    msg->bestFitMinSize = UiKit::kMinFontSize;
    card->GetNode()->SetActive(false);

    // The component is added once the widgets exist, but its pointers are still null at this point
    // and are filled in below. Code that runs while it is being added must not count on them.
    auto* hud = root->AddComponent<UIIngame>();
    hud->txtLevel = caption;
    hud->txtTutorial = tutorial;
    hud->btnRetry = retry;
    hud->btnSetting = setting;
    // The order is drill, hammer, extra box, the same as in kBoosterUnlockLevels. The three named
    // pointers below refer to the same buttons.
    for (int i = 0; i < 3; ++i) hud->boosterButtons[i] = boosters.buttons[i];
    hud->btnBoosterHole = boosters.buttons[0];
    hud->btnBoosterHammer = boosters.buttons[1];
    hud->btnBoosterToolbox = boosters.buttons[2];
    hud->btnCancelHammer = boosters.cancel;
    hud->lives = lives;
    hud->boosterRow = boosters.row;
    hud->goMask = boosters.mask;
    hud->boardMessage = card->GetNode();
    hud->boardMessageText = msg;
    hud->boardMessageTitle = cardTitle;
    hud->boardMessageIcon = cardIcon;
    // The handlers hold the panel weakly, so a click that outlives it finds nothing to call.
    engine::Weak<UIIngame> weak(hud);
    retry->onClick.Subscribe([weak] {
        if (auto* h = weak.Get()) h->OnClickRetry();
    });
    setting->onClick.Subscribe([weak] {
        if (auto* h = weak.Get()) h->OnClickSetting();
    });
    // Bound to the control's own handler and not to OnClickCancelHammer, which a hit also runs.
    // After a cancel no blow follows to free the hammer button, so the handler has to do that
    // itself.
    boosters.cancel->onClick.Subscribe([weak] {
        if (auto* h = weak.Get()) h->OnClickCancelHammerControl();
    });
    return hud;
}

}  // namespace nGame::nUI
