/*
 * Keeps the coin counter in step with the stored balance and animates rewards. FlyCoinVfx notes
 * the old balance, credits the reward, then launches coins that each carry an equal share; FlyCoin
 * scatters a coin, sends it to the pill and adds its share to animateCoinAmount on landing. That
 * running total drives the text during an effect, while UpdateCoinAmount writes the stored balance
 * directly. Build creates the widgets and wires them to the controller.
 */
#include "game/ui/CoinController.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Sounds.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/extension/IntExtension.h"
#include "lib/zanth/tool/Rotater.h"
#include "lib/zanth/ui/PanelUI.h"
#include "lib/zanth/ui/UIButtonScale.h"

namespace nGame::nUI::nButtonCoin {

using nController::PersistentData;

std::string CoinController::CounterText(double amount) {
    const double down = std::floor(amount);
    const double diff = amount - down;
    double r = down;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0)) r = down + 1.0;
    return std::to_string(static_cast<long long>(r));
}

void CoinController::Start() {
    UpdateCoinAmount();
    CheckShowBtnCoin();
}

void CoinController::Update() {
    if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::F) && btnCoin)
        FlyCoinVfx(100, btnCoin->GetPosition());
}

void CoinController::UpdateCoinAmount() {
    if (txtCoinAmount) txtCoinAmount->text = std::to_string(PersistentData::Coin(GetWorld()).Value());
}

// One shown panel is enough to keep the counter up. Panels that no longer exist are skipped, and
// an empty list hides it.
void CoinController::CheckShowBtnCoin() {
    for (auto& w : showCoinPanels) {
        if (auto* p = w.Get(); p && p->IsShow()) {
            ShowButtonCoin();
            return;
        }
    }
    HideButtonCoin();
}

void CoinController::ShowButtonCoin() {
    if (btnCoin) btnCoin->SetActive(true);
    UpdateCoinAmount();
}

void CoinController::HideButtonCoin() {
    if (btnCoin) btnCoin->SetActive(false);
}

void CoinController::FlyCoinVfx(int coinValue, engine::Vec3 position) {
    auto& coin = PersistentData::Coin(GetWorld());
    // Must be read before the credit below, since the counter climbs from the old balance. With
    // 250 coins and a reward of 100 the store holds 350 at once, while the text goes 255, 260 and
    // so on up to 350.
    animateCoinAmount = coin.Value();
    coin.Value(lib::zanth::Extension::IntExtension::AddSaturated(coin.Value(), coinValue));
    // Without a coin builder there is no animation to move the counter, so the text goes straight
    // to the new balance.
    if (!flyCoinPrefab) {
        UpdateCoinAmount();
        return;
    }
    const float z = GetNode()->GetPosition().z;
    for (int i = 0; i < kCoinsPerEffect; ++i) {
        engine::Node* copy = flyCoinPrefab(GetNode());
        if (!copy) continue;
        // Placed while still inactive, and on this layer's own depth instead of the depth of the
        // point passed in.
        copy->SetPosition({position.x, position.y, z});
        copy->SetActive(true);
        FlyCoin(copy, static_cast<float>(coinValue) / kCoinsPerEffect);
    }
}

void CoinController::FlyCoin(engine::Node* coin, float coinValue) {
    auto& rnd = GetWorld().GetRandom();
    auto& tweens = GetWorld().GetTweens();
    // A small scatter of up to 20 units keeps the coins from starting as one stack; the burst then
    // carries each up to 150 units further.
    const engine::Vec2 p = coin->GetLocalPosition().XY() + rnd.InsideUnitCircle() * 20.0f;
    coin->SetLocalPosition({p.x, p.y, 0});
    const engine::Vec2 burst = p + rnd.InsideUnitCircle() * 150.0f;
    // The callbacks run after this call returns, when the coin or the controller may already be
    // destroyed, so they hold weak references and check them.
    engine::Weak<engine::Node> weakCoin(coin);
    engine::Weak<CoinController> self(this);
    const float burstTime = rnd.Range(0.3f, 0.8f);
    tweens.DOLocalMove(coin, {burst.x, burst.y, 0}, burstTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([weakCoin, self, coinValue] {
            engine::Node* c = weakCoin.Get();
            CoinController* me = self.Get();
            if (!c || !me) return;
            auto& r = me->GetWorld().GetRandom();
            // Looked up when the burst ends, so a pill that moved in the meantime is still hit.
            // This leg uses world positions because the pill and the coin have different parents.
            const engine::Vec3 target = me->btnCoin ? me->btnCoin->GetPosition() : c->GetPosition();
            // The random times spread the landings: burst, delay and flight together take between
            // 0.8 and 2.1 seconds, so the counter climbs in steps.
            const float delay = r.Range(0.1f, 0.6f);
            const float flight = r.Range(0.4f, 0.7f);
            me->GetWorld()
                .GetTweens()
                .DOMove(c, target, flight)
                .SetDelay(delay)
                .SetEase(engine::Ease::InBack)
                .OnComplete([weakCoin, self, coinValue] {
                    CoinController* ctl = self.Get();
                    // The coin is removed before the controller is checked, so it does not linger
                    // when the controller is gone.
                    if (engine::Node* landed = weakCoin.Get()) landed->GetWorld()->Destroy(landed);
                    if (!ctl) return;
                    nConfig::PlayFeedback(ctl->GetWorld(), nConfig::Sounds::COIN);
                    ctl->animateCoinAmount += coinValue;
                    if (ctl->txtCoinAmount) ctl->txtCoinAmount->text = CounterText(ctl->animateCoinAmount);
                });
        });
}

CoinController* CoinController::Build(engine::World& world, engine::Node* canvasNode) {
    using engine::UIRect;
    engine::UIBuilder ui(world);
    // Centred pivot and anchors: a child placed at the centre has no layout offset, so coins put at a
    // canvas point stay there.
    engine::Node* layer = ui.CreateRect(canvasNode, "CoinController", UIRect::Stretch())->GetNode();
    engine::Image* pill =
        ui.CreateImage(layer, "BtnCoin", "ui/pill", UIRect::Anchored({1, 1}, {-36, -34}, {250, 92}));
    pill->type = engine::Image::Type::Sliced;
    pill->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonScale>();
    engine::Image* icon = ui.CreateImage(pill->GetNode(), "Coin", "ui/icon_coin",
                                         UIRect::Anchored({0, 0.5f}, {-40, 0}, {104, 104}));
    // Decorations ignore presses, so a tap on the icon does not stop at it.
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // A glint turning slowly on the coin's rim.
    engine::Image* sparkle =
        ui.CreateImage(icon->GetNode(), "Sparkle", "ui/sparkle", UIRect::Centered({30, 30}, {48, 48}));
    sparkle->raycastTarget = false;
    auto* glint = sparkle->GetNode()->AddComponent<lib::zanth::Tool::Rotater>();
    glint->SetSpeed(kSparkleTurnsPerSecond);
    glint->StartRotate();
    engine::Text* amount = UiKit::MakeCaption(world, pill->GetNode(), "TxtCoinAmount", "0", 52,
                                              UIRect::Stretch({70, 0}, {20, 0}));
    amount->bestFit = true;
    amount->bestFitMinSize = UiKit::kMinFontSize;

    auto* coins = layer->AddComponent<CoinController>();
    coins->btnCoin = pill->GetNode();
    coins->txtCoinAmount = amount;
    // Captures nothing and takes the world from the parent, so it does not depend on Build's
    // locals after Build returns.
    coins->flyCoinPrefab = [](engine::Node* parent) {
        engine::UIBuilder b(*parent->GetWorld());
        engine::Image* coin =
            b.CreateImage(parent, "FlyCoin", "ui/icon_coin", UIRect::Centered({0, 0}, {72, 72}));
        coin->raycastTarget = false;
        // Stays hidden until FlyCoinVfx has placed it; otherwise it could show at the layer's
        // centre.
        coin->GetNode()->SetActive(false);
        return coin->GetNode();
    };
    return coins;
}

}  // namespace nGame::nUI::nButtonCoin
