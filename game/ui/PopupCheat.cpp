/*
 * Gives a developer shortcuts that act on the running game through its normal controllers:
 * LevelManager for a jump, GameLogic for a win, PersistentData for boosters and coins. Each can be
 * reached by a button on the popup, and two also by a key read in Update. The handlers look their
 * controllers up at the moment of use and do nothing when one is absent. Build creates the popup
 * on one canvas and its opening button on another.
 */
#include "game/ui/PopupCheat.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/controller/GameLogic.h"
#include "game/controller/LevelManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/CoinController.h"
#include "game/ui/PopupWin.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/extension/IntExtension.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

// Accepts the text only if it is all digits, which also rules out a minus sign that from_chars
// would take. "12" gives 12 and "007" gives 7; "", "-3", "4a" and "0" give no value.
std::optional<int> PopupCheat::ParseLevel(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // A digit string too large for an int, such as "99999999999", passes the first check and is
    // caught here by the error code.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}

// GetKeyDown reacts to the press, so holding a key does not repeat the cheat each frame.
void PopupCheat::Update() {
    auto& input = GetWorld().GetInput();
    if (input.GetKeyDown(engine::KeyCode::W)) OnClickWinLevel();
    if (input.GetKeyDown(engine::KeyCode::H)) OnClickCheatBooster();
}

void PopupCheat::OnClickGoLevel() {
    const auto level = inputLevel ? ParseLevel(inputLevel->GetText()) : std::nullopt;
    auto* manager = nController::LevelManager::Instance(GetWorld());
    // Checked before hiding, so a bad entry leaves the popup open for another try.
    if (!level || !manager) return;
    HHide();
    manager->SelectLevel(*level);
}

// Hides the popup only if it is up, because the W key gets here with it closed too. In a round
// state other than Playing or Won, a lost round for example, nothing further happens.
void PopupCheat::OnClickWinLevel() {
    if (IsShow()) HHide();
    auto* logic = nController::GameLogic::gInstance(GetWorld());
    if (!logic) return;
    // The round owner counts the win (the win popup opens on it); pressed again on the open popup, the
    // popup completes the level once more, as its show always does.
    if (logic->GetRoundState() == nController::RoundState::Playing) {
        logic->ReportWin();
    } else if (logic->GetRoundState() == nController::RoundState::Won) {
        if (auto* win = PopupWin::gInstance(GetWorld())) win->SShow();
    }
}

void PopupCheat::OnClickCheatBooster() {
    engine::World& w = GetWorld();
    // The list holds pointers so that the loop writes to the stored counters themselves. A count
    // of 5 becomes 104, and one near the top of int stops there.
    for (auto* count : {&PersistentData::CountBoosterDrill(w), &PersistentData::CountBoosterHammer(w),
                        &PersistentData::CountBoosterExtraBox(w)})
        count->Value(lib::zanth::Extension::IntExtension::AddSaturated(count->Value(), kBoosterGift));
}

void PopupCheat::OnClickCheatCoin() {
    auto& coin = PersistentData::Coin(GetWorld());
    coin.Value(lib::zanth::Extension::IntExtension::AddSaturated(coin.Value(), kCoinGift));
    // The on-screen counter is told explicitly, since changing the stored balance does not redraw
    // it.
    if (auto* counter = nButtonCoin::CoinController::gInstance(GetWorld())) counter->UpdateCoinAmount();
}

PopupCheat* PopupCheat::Build(engine::World& world, engine::Node* canvasNode, engine::Node* hudCanvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupCheat", {860, 1000}, "DEVELOPER");
    auto* close = UiKit::MakeCloseButton(world, shell.card);
    engine::Image* fieldBg = ui.CreateImage(shell.card, "LevelField", "ui/loading_bar_bg",
                                            UiKit::FromTop(220, {380, UiKit::kMinTouchTarget}, -170));
    fieldBg->type = engine::Image::Type::Sliced;
    engine::InputField* field =
        ui.CreateInputField(fieldBg->GetNode(), "InputLevel", UIRect::Stretch({24, 0}, {24, 0}), "Level", 60,
                            engine::Color::White());
    field->contentType = engine::InputField::ContentType::IntegerNumber;
    // Six digits allow at most 999999, which fits an int; ParseLevel still has to turn away an
    // entry of 0.
    field->characterLimit = 6;
    auto* go = UiKit::MakeButton(world, shell.card, "BtnGoLevel", "ui/button_blue",
                                 UiKit::FromTop(220, {300, UiKit::kMinTouchTarget}, 220), "GO", 64);
    auto* win = UiKit::MakeButton(world, shell.card, "BtnWinLevel", "ui/button_green",
                                  UiKit::FromTop(420, {680, 140}), "WIN LEVEL", 60);
    auto* boosters = UiKit::MakeButton(world, shell.card, "BtnCheatBooster", "ui/button_orange",
                                       UiKit::FromTop(600, {680, 140}), "+99 BOOSTERS", 60);
    auto* coins = UiKit::MakeButton(world, shell.card, "BtnCheatCoin", "ui/button_purple",
                                    UiKit::FromTop(780, {680, 140}), "+10000 COINS", 60);
    auto* popup = shell.root->AddComponent<PopupCheat>();
    popup->inputLevel = field;

    // The DEV button sits under the settings button.
    auto* open = UiKit::MakeButton(world, hudCanvasNode, "BtnCheat", "ui/button_round",
                                   UIRect::Anchored({1, 1}, {-30, -290}, {132, 132}), "DEV", 40);
    // Takes a pointer to member function, so each button is tied to its handler in one line; a
    // handler must take no arguments and return void.
    auto bind = [popup](lib::zanth::UI::Button::UIButton* button, void (PopupCheat::*handler)()) {
        UiKit::Bind(button, popup, handler);
    };
    bind(open, &PopupCheat::OnClickCheat);
    bind(close, &PopupCheat::OnClickClose);
    bind(go, &PopupCheat::OnClickGoLevel);
    bind(win, &PopupCheat::OnClickWinLevel);
    bind(boosters, &PopupCheat::OnClickCheatBooster);
    bind(coins, &PopupCheat::OnClickCheatCoin);
    return popup;
}

}  // namespace nGame::nUI
