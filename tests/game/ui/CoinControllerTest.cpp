/*
 * Checks the coin counter against the stored balance, which are allowed to differ while coins fly.
 * A reward is credited to the store at once, and the counter catches up as the coins land. The
 * tests boot the game screens, start an effect, step frames until it is over and compare the two
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/controller/PersistentData.h"
#include "game/ui/CoinController.h"
#include "tests/support/GameHarness.h"

using nGame::nController::PersistentData;
using nGame::nUI::nButtonCoin::CoinController;

namespace {

class CoinTest : public pinfall::test::HarnessTest {
protected:
    CoinTest() : HarnessTest(pinfall::test::HarnessOptions::Screens()) {}
    // Looked up on every call, because a test may boot again and get a new controller. Boot must
    // have run first.
    CoinController& Coins() { return *CoinController::gInstance(*world); }
    std::string Counter() { return Coins().txtCoinAmount->text; }
    // Counts the direct children by name, so it falls back to 0 once the coins of an effect are
    // gone.
    int FlyingCoins() {
        int n = 0;
        for (size_t i = 0; i < Coins().GetNode()->GetChildCount(); ++i)
            if (Coins().GetNode()->GetChild(i)->GetName() == "FlyCoin") ++n;
        return n;
    }
};

TEST(CoinCounterTextTest, RoundsHalvesToEven) {
    struct Case {
        double amount;
        const char* text;
    };
    // Plain rounding up of halves would give "101" for 100.5 and "1" for 0.5.
    const Case cases[] = {{100, "100"},    {100.5, "100"},  {101.5, "102"},
                          {100.49, "100"}, {100.51, "101"}, {0.5, "0"}};
    for (const Case& c : cases) EXPECT_EQ(CoinController::CounterText(c.amount), c.text) << c.amount;
}

TEST_F(CoinTest, ShowsTheBalanceWhileTheHudIsShown) {
    Boot();
    EXPECT_TRUE(Coins().btnCoin->IsActiveSelf());
    EXPECT_EQ(Counter(), "100");
}

TEST_F(CoinTest, RewardIsCreditedAtOnceAndTheCounterEndsExactlyOnIt) {
    for (int reward : {10, 50, 7}) {
        SCOPED_TRACE(reward);
        Boot();
        const int before = PersistentData::Coin(*world).Value();
        Coins().FlyCoinVfx(reward, {0, 0, 0});
        EXPECT_EQ(PersistentData::Coin(*world).Value(), before + reward) << "credited before any coin moves";
        EXPECT_EQ(FlyingCoins(), CoinController::kCoinsPerEffect);
        EXPECT_EQ(Counter(), std::to_string(before));
        int last = before;
        for (int frame = 0; frame < 60 * 3; ++frame) {
            Step(1);
            const int shown = std::stoi(Counter());
            EXPECT_GE(shown, last) << "the counter only counts up";
            last = shown;
        }
        EXPECT_EQ(Counter(), std::to_string(before + reward));
        EXPECT_EQ(FlyingCoins(), 0);
    }
}

// The balance goes from 100 to 200 and then 300. The second effect starts while coins of the first
// are still in flight, and those add their 100 again, so the counter ends at 400. UpdateCoinAmount
// reads the stored balance and brings it back to 300.
TEST_F(CoinTest, ASecondEffectRestartsFromTheCreditedBalance) {
    Boot();
    Coins().FlyCoinVfx(100, {0, 0, 0});
    Step(10);
    Coins().FlyCoinVfx(100, {0, 0, 0});
    Step(60 * 3);
    EXPECT_EQ(PersistentData::Coin(*world).Value(), 300);
    EXPECT_EQ(Counter(), "400") << "the first effect's coins land on top of the restarted count";
    Coins().UpdateCoinAmount();
    EXPECT_EQ(Counter(), "300");
}

}  // namespace
