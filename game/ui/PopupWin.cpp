/*
 * Runs the end of a won round: it records progress, shows the reward and leads on to the next load
 * of the game scene. Start listens for the Won state and calls SShow, which updates the stored
 * level, raises unlock flags, picks the sections to show and lays out the card. While the popup is
 * open, Update turns the sweeping arrow's position into a multiple. Both buttons end in Claim,
 * which pays once and starts NextLevel. Build creates all sections up front, and Layout stacks the
 * active ones.
 */
#include "game/ui/PopupWin.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/CoinController.h"
#include "game/ui/UiKit.h"
#include "game/ui/WinReward.h"
#include "game/utility/Extension.h"
#include "lib/zanth/extension/IntExtension.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

namespace {

constexpr float kCardWidth = 940;
constexpr float kHeaderHeight = 535;    // ribbon, star and the level number
constexpr float kProgressHeight = 150;  // caption and bar
constexpr float kMeterHeight = 235;
constexpr float kPlainRewardHeight = 110;
constexpr float kButtonsHeight = 220;

// Offsets count downward from the top while local y grows upward, hence the minus sign. The x
// position is kept, and a null node is ignored.
void PlaceFromTop(engine::Node* node, float y) {
    if (node) node->SetLocalPosition({node->GetLocalPosition().x, -y, 0});
}

}  // namespace

void PopupWin::Start() {
    reward = WinReward::kBaseReward;
    // Opens when the round is won; a level counts as completed at that moment.
    if (auto* logic = nController::GameLogic::gInstance(GetWorld())) {
        // The subscription holds only a weak reference, so a round change after the popup is
        // destroyed does nothing.
        engine::Weak<PopupWin> self(this);
        logic->onRoundChanged.Subscribe([self](const nController::RoundChange& change) {
            if (auto* p = self.Get(); p && change.to == nController::RoundState::Won) p->SShow();
        });
    }
}

// The multiple follows the arrow only while the popup is open and not stopped, so once isStop is
// set the last value read stays fixed.
void PopupWin::Update() {
    if (IsShow() && !isStop) CheckArrow();
}

// The order matters: progress is stored before the feature bar reads it, and every section is
// switched on or off before Layout measures them.
void PopupWin::SShow() {
    PopupUI::SShow();
    auto& level = PersistentData::PlayingLevel(GetWorld());
    const int next = lib::zanth::Extension::IntExtension::AddSaturated(level.Value(), 1);
    // A level chosen for the run counts as progress only when it is the one the progress is on.
    auto* gm = nController::GameManager::Instance(GetWorld());
    // Suppose 7 is stored, so next is 8. With no chosen level, 8 is completed and stored. With
    // runLevel 8 the same happens and runLevel becomes 9. With runLevel 3, level 3 is completed,
    // the stored 7 stays and runLevel becomes 4.
    const int played = gm && gm->runLevel > 0 ? gm->runLevel : next;
    if (played == next) level.Value(next);
    if (gm && gm->runLevel > 0)
        gm->runLevel = lib::zanth::Extension::IntExtension::AddSaturated(gm->runLevel, 1);
    const int completed = played;
    SetNewFeatureProgress();
    if (txtLevelCompleted) txtLevelCompleted->text = std::to_string(completed);
    ArrowPlay();
    if (auto* manager = nController::GameManager::Instance(GetWorld())) {
        // The flags are only ever raised here, so a level that unlocks nothing does not cancel one
        // still waiting to be shown.
        if (WinReward::RaisesBoosterUnlock(completed)) manager->isNewBoosterUnlock = true;
        if (WinReward::RaisesFeatureUnlock(completed)) manager->isNewFeatureUnlock = true;
    }
    // The meter and the video button go together, because the multiple is paid only through the
    // video.
    const bool meter = WinReward::ShowsMeter(completed);
    if (goGacha) goGacha->SetActive(meter);
    if (goClaimAd) goClaimAd->SetActive(meter);
    Layout();
    // The ad is asked for last, when progress is stored and the card is complete.
    if (auto* ads = nAds::AdsManager::Instance(GetWorld()); ads && ads->CheckConditionShowInter())
        ads->ShowInterstitial(nullptr, "Win", false);
}

// The bar follows the stored level and not the one just played, so replaying an earlier level does
// not move it back.
void PopupWin::SetNewFeatureProgress() {
    const FeatureProgress p = WinReward::ProgressFor(PersistentData::PlayingLevel(GetWorld()).Value());
    if (goFeatureProgress) goFeatureProgress->SetActive(p.shown);
    if (!p.shown) return;
    // The icon kind is used directly as an index, so the order of arNewFeatureIcon set in Build
    // must match the values of p.icon.
    if (iconFeatureProgress) iconFeatureProgress->SetSprite(arNewFeatureIcon[static_cast<size_t>(p.icon)]);
    if (txtFeatureProgress) txtFeatureProgress->text = p.Text();
    if (fillFeatureProgress) {
        // A fill still running from an earlier call would go on writing to the bar, so it is ended
        // before the reset to zero.
        GetWorld().GetTweens().Kill(fillFeatureProgress);
        fillFeatureProgress->fillAmount = 0;
        // A bar that ends three-fifths full fills in 0.6 s.
        nUtility::Extension::TweenFillAmount(fillFeatureProgress, p.fill, p.fill);
    }
}

// Restarts the sweep from the left end. The old tween is killed first, otherwise two would move
// the same node. Yoyo with endless loops sends the arrow back and forth until NextLevel kills the
// tween.
void PopupWin::ArrowPlay() {
    if (!goArrow) return;
    tween.Kill();
    goArrow->SetLocalPosition({WinReward::kArrowMinX, WinReward::kArrowY, 0});
    tween = GetWorld()
                .GetTweens()
                .DOLocalMoveX(goArrow, WinReward::kArrowMaxX, WinReward::kArrowSweepSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
}

// The amount on the video button is multiple * kBaseReward, the same product paid out after the
// video, so the player gets what the button showed.
void PopupWin::CheckArrow() {
    if (!goArrow) return;
    multiple = WinReward::MultipleAt(goArrow->GetLocalPosition().x);
    if (txtRewardAds) txtRewardAds->text = std::to_string(multiple * WinReward::kBaseReward);
}

// Pays the base reward whatever the arrow points at.
void PopupWin::OnclickCompleted() {
    if (isClaimed) return;
    reward = WinReward::kBaseReward;
    Claim(reward, btnCompleted);
}

void PopupWin::OnClickClaimAds() {
    if (isClaimed) return;
    isStop = true;
    auto* ads = nAds::AdsManager::Instance(GetWorld());
    if (!ads || !ads->CheckConditionShowReward()) return;
    engine::Weak<PopupWin> weak(this);
    // One callback pays the multiplied reward, the other sets the meter reading going again. Both
    // hold weak references because the popup may be gone by the time they run, and the first
    // checks isClaimed again because the state can change in the meantime.
    ads->ShowRewardVideo(
        [weak] {
            PopupWin* p = weak.Get();
            if (!p || p->isClaimed) return;
            p->reward = p->multiple * WinReward::kBaseReward;
            p->Claim(p->reward, p->btnClaimAds);
        },
        [weak] {
            if (PopupWin* p = weak.Get()) p->isStop = false;
        },
        "WinCoin");
}

// Both buttons lead here. isClaimed is set before anything else, so a second click or a late video
// callback cannot pay again.
void PopupWin::Claim(int coins, UIButton* from) {
    isClaimed = true;
    UiKit::ShowTaken(btnCompleted);
    UiKit::ShowTaken(btnClaimAds);
    if (auto* counter = nButtonCoin::CoinController::gInstance(GetWorld())) {
        // The coins start from the button that was pressed, or from the popup itself when none is
        // given. Without a coin counter in the scene the amount is added straight to the stored
        // coins.
        counter->FlyCoinVfx(coins, from ? from->GetNode()->GetPosition() : GetNode()->GetPosition());
    } else {
        auto& coin = PersistentData::Coin(GetWorld());
        coin.Value(lib::zanth::Extension::IntExtension::AddSaturated(coin.Value(), coins));
    }
    StartCoroutine(NextLevel());
}

// Freezes the meter, then waits kNextLevelSeconds before loading the scene, which leaves time for
// the coins to be seen. The level to play was already settled in SShow.
engine::Task PopupWin::NextLevel() {
    isStop = true;
    tween.Kill();
    co_await engine::WaitForSeconds{WinReward::kNextLevelSeconds};
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

// Stacks the active sections from the top and fits the card to their sum. With progress and meter
// that is 535 + 150 + 235 + 220 = 1140; with neither it is 535 + 110 + 220 = 865. It reads the
// nodes' own active flags, so it must run after they are set.
void PopupWin::Layout() {
    const bool meter = goGacha && goGacha->IsActiveSelf();
    const bool progress = goFeatureProgress && goFeatureProgress->IsActiveSelf();
    float y = kHeaderHeight;
    if (progress) {
        PlaceFromTop(goFeatureProgress, y);
        y += kProgressHeight;
    }
    if (meter) {
        PlaceFromTop(goGacha, y);
        y += kMeterHeight;
    } else {
        PlaceFromTop(_plainReward, y);
        y += kPlainRewardHeight;
    }
    if (_plainReward) _plainReward->SetActive(!meter);
    PlaceFromTop(_buttons, y);
    y += kButtonsHeight;
    if (_card) UiKit::SetCardHeight(_card, y);
    // The continue button sits beside the video button, or alone in the middle.
    if (btnCompleted) {
        engine::Node* n = btnCompleted->GetNode();
        // Beside the video button the continue button spans -420 to -50, and the video button,
        // centred at 200 and 460 wide, begins at -30. The narrower form shows the coin amount in
        // place of the word.
        n->SetLocalPosition({meter ? -235.0f : 0.0f, n->GetLocalPosition().y, 0});
        n->GetComponent<engine::RectTransform>()->SetSizeDelta(meter ? engine::Vec2{370, 150}
                                                                     : engine::Vec2{520, 150});
        if (engine::Node* label = n->Find("Label")) label->SetActive(!meter);
        if (engine::Node* amount = n->Find("Amount")) amount->SetActive(meter);
    }
}

namespace {

// The sun rays turn slowly behind the star while the popup is open.
void SpinForever(engine::Node* node, float secondsPerTurn) {
    // A full turn ends where it began and the speed is constant, so the endless loop shows no jump
    // or pause.
    node->GetWorld()
        ->GetTweens()
        .DOLocalRotate(node, {0, 0, -360}, secondsPerTurn)
        .SetLoops(-1)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

// Creates every section, including those a given level will not use, then hands the nodes to the
// component. Later code only switches, moves and fills them.
PopupWin* PopupWin::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupWin", {kCardWidth, 1100},
                                             engine::Tr(world, "LEVEL COMPLETE"));
    engine::Node* card = shell.card;
    // A section's top edge at y below the card's.
    auto section = [](float height) { return UIRect::Anchored({0.5f, 1}, {0, 0}, {kCardWidth, height}); };

    engine::Image* rays = ui.CreateImage(card, "Rays", "ui/rays", UiKit::FromTop(235, {620, 620}));
    rays->raycastTarget = false;
    rays->GetNode()->SetSiblingIndex(0);  // behind the ribbon and the star
    engine::Image* star = ui.CreateImage(card, "Star", "ui/icon_star", UiKit::FromTop(235, {240, 240}));
    star->raycastTarget = false;
    engine::Text* caption = ui.CreateText(card, "Caption", engine::Tr(world, "Level completed"), 46,
                                          UiKit::FromTop(378, {760, 60}), Palette::muted);
    caption->raycastTarget = false;
    engine::Text* number = UiKit::MakeCaption(world, card, "TxtLevelCompleted", "1", 112,
                                              UiKit::FromTop(468, {600, 120}), Palette::gold);

    // Progress toward the next new screw: its icon, then the bar with the count on it.
    engine::Node* progress = ui.CreateRect(card, "FeatureProgress", section(kProgressHeight))->GetNode();
    engine::Text* next = ui.CreateText(progress, "Caption", engine::Tr(world, "Next new screw"), 36,
                                       UIRect::Anchored({0.5f, 1}, {55, 0}, {600, 50}), Palette::muted);
    next->raycastTarget = false;
    engine::Image* icon = ui.CreateImage(progress, "Icon", "ui/icon_feature_star",
                                         UIRect::Anchored({0.5f, 1}, {-330, -4}, {130, 130}));
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    engine::Image* barBg = ui.CreateImage(progress, "Bar", "ui/loading_bar_bg",
                                          UIRect::Anchored({0.5f, 1}, {55, -58}, {600, 66}));
    barBg->type = engine::Image::Type::Sliced;
    barBg->raycastTarget = false;
    engine::Image* fill =
        ui.CreateImage(barBg->GetNode(), "Fill", "ui/progress_fill", UIRect::Stretch({6, 6}, {6, 6}));
    fill->type = engine::Image::Type::Filled;
    // The fill is revealed from one side through fillAmount, so the art is cut off and not
    // squeezed as the bar grows.
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    engine::Text* count = UiKit::MakeCaption(world, barBg->GetNode(), "TxtFeatureProgress", "0/10", 42,
                                             UIRect::Stretch({0, 4}, {0, 0}));

    // The meter: five zones under an arrow that sweeps from end to end.
    engine::Node* gacha = ui.CreateRect(card, "Gacha", section(kMeterHeight))->GetNode();
    // The meter and the arrow share this parent and the meter is centred on x 0, so the arrow's
    // local x can be compared with the label positions below.
    engine::Node* zones = ui.CreateRect(gacha, "Zones", UIRect::Centered({0, 0}, {0, 0}))->GetNode();
    zones->SetLocalPosition({0, 60, 0});
    engine::Image* meter =
        ui.CreateImage(zones, "Meter", "ui/meter", UIRect::Centered({0, -70 - 48}, {800, 120}));
    meter->raycastTarget = false;
    // These labels are only drawn. The multiple paid comes from WinReward::MultipleAt, so a change
    // to its zones has to be made here as well.
    const struct {
        float x;
        const char* text;
    } labels[] = {{-317, "x2"}, {-155, "x3"}, {0, "x5"}, {155, "x3"}, {317, "x2"}};
    for (const auto& l : labels)
        UiKit::MakeCaption(world, meter->GetNode(), "Zone", l.text, 46,
                           UIRect::Centered({l.x, 4}, {150, 70}));
    // Its tip is its position.
    engine::Image* arrow = ui.CreateImage(zones, "Arrow", "ui/meter_arrow",
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {84, 110}});
    arrow->raycastTarget = false;

    // Without the meter: the plain reward above the continue button.
    engine::Node* plain =
        UiKit::MakeIconAmount(world, card, "ui/icon_coin", "+10", 72,
                              UIRect::Anchored({0.5f, 1}, {0, 0}, {230, kPlainRewardHeight}))
            ->GetNode()
            ->GetParent();

    engine::Node* buttons = ui.CreateRect(card, "Buttons", section(kButtonsHeight))->GetNode();
    auto* completed = UiKit::MakeButton(world, buttons, "BtnCompleted", "ui/button_green",
                                        UIRect::Anchored({0.5f, 1}, {0, -20}, {520, 150}),
                                        engine::Tr(world, "CONTINUE"), 68);
    UiKit::MakeIconAmount(world, completed->GetNode(), "ui/icon_coin", "10", 64,
                          UIRect::Centered({0, 8}, {170, 100}))
        ->GetNode()
        ->GetParent()
        ->SetActive(false);
    auto* claimAds = UiKit::MakeButton(world, buttons, "BtnClaimAds", "ui/button_purple",
                                       UIRect::Anchored({0.5f, 1}, {200, -20}, {460, 150}), "");
    engine::Image* adIcon =
        ui.CreateImage(claimAds->GetNode(), "AdIcon", "ui/icon_ad", UIRect::Centered({-140, 8}, {104, 104}));
    adIcon->raycastTarget = false;
    // The 50 is only a first text, since CheckArrow overwrites it while the meter runs.
    engine::Text* rewardAds = UiKit::MakeIconAmount(world, claimAds->GetNode(), "ui/icon_coin", "50", 64,
                                                    UIRect::Centered({50, 8}, {200, 100}));

    auto* popup = shell.root->AddComponent<PopupWin>();
    popup->txtLevelCompleted = number;
    popup->goGacha = gacha;
    popup->goClaimAd = claimAds->GetNode();
    popup->goArrow = arrow->GetNode();
    popup->txtRewardAds = rewardAds;
    popup->btnCompleted = completed;
    popup->btnClaimAds = claimAds;
    popup->goFeatureProgress = progress;
    popup->fillFeatureProgress = fill;
    popup->iconFeatureProgress = icon;
    popup->txtFeatureProgress = count;
    popup->arNewFeatureIcon = {"ui/icon_feature_star", "ui/icon_feature_rope", "ui/icon_feature_ice",
                               "ui/icon_feature_shutter"};
    popup->_card = card;
    popup->_plainReward = plain;
    popup->_buttons = buttons;
    SpinForever(rays->GetNode(), 16);
    UiKit::Bind(completed, popup, &PopupWin::OnclickCompleted);
    UiKit::Bind(claimAds, popup, &PopupWin::OnClickClaimAds);
    // The meter and the video button start hidden, so this first Layout gives the plain form.
    // SShow decides again for the level completed.
    gacha->SetActive(false);
    claimAds->GetNode()->SetActive(false);
    popup->Layout();
    return popup;
}

}  // namespace nGame::nUI
