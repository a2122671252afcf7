#pragma once
// The coin counter on screen and the reward effect: twenty coins burst out of a point and fly into the
// counter, which counts up as they land. The balance is credited before the first coin moves; the
// effect only animates the display.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "lib/zanth/singleton/sSingleton.h"

namespace engine {
class Text;
class World;
}  // namespace engine
namespace lib::zanth::UI::BaseUI {
class PanelUI;
}

namespace nGame::nUI::nButtonCoin {

class CoinController : public lib::zanth::sSingleton<CoinController> {
public:
    static constexpr int kCoinsPerEffect = 20;
    static constexpr float kSparkleTurnsPerSecond = 0.25f;  // the glint on the coin counter

    std::vector<engine::Weak<lib::zanth::UI::BaseUI::PanelUI>> showCoinPanels;
    engine::Node* btnCoin = nullptr;
    // Builds one flying coin sprite, inactive, under the given parent.
    std::function<engine::Node*(engine::Node* parent)> flyCoinPrefab;
    engine::Text* txtCoinAmount = nullptr;
    double animateCoinAmount = 0;

    void Start() override;
    void Update() override;
    void UpdateCoinAmount();
    void CheckShowBtnCoin();
    void ShowButtonCoin();
    void HideButtonCoin();
    // Credits coinValue at once and plays the effect from a point in canvas space.
    void FlyCoinVfx(int coinValue, engine::Vec3 position);
    void FlyCoin(engine::Node* coin, float coinValue);
    // The counter text for a shown amount: the nearest whole number, halves to even.
    static std::string CounterText(double amount);

    // The coin pill at the top-right of a full-screen layer under canvasNode, with the controller on the
    // layer (so flying coins draw above whatever that canvas covers).
    static CoinController* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI::nButtonCoin
