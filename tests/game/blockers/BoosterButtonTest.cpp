// The booster buttons and their popups: locked presses, buying, using, and the unlock gift.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupBuyBooster.h"
#include "game/ui/PopupUnlockBooster.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::TypeBooster;
using nGame::nController::PersistentData;
using nGame::nUI::PopupBuyBooster;
using nGame::nUI::PopupUnlockBooster;
using nGame::nUI::UIButtonBooster;
using nGame::nUI::UIIngame;

// The level is just a running game for the HUD to sit in; the tests set progress, stock and coins
// themselves and press the buttons through the real UI.
class BoosterButtons : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<GameHarness>(GameHarness::WriteLevel(RedLevel({"a", "b", "c", "d"}), "buttons"));
        ASSERT_TRUE(g->Started());
    }
    // The buttons stand in the order of TypeBooster, drill first and hammer second. The HUD is
    // looked up on each call, so no pointer is held across a scene load.
    UIButtonBooster* Drill() { return UIIngame::Instance(g->World())->boosterButtons[0]; }
    PopupBuyBooster* Buy() { return PopupBuyBooster::gInstance(g->World()); }
    std::unique_ptr<GameHarness> g;
};

TEST_F(BoosterButtons, ALockedPressSellsAndUsesNothingAndSaysWhereItOpens) {
    // The stored progress counts from 0: 3 is level 4, one short of the level 5 that the toast
    // names, and the 4 used further down is level 5.
    PersistentData::PlayingLevel(g->World()).Value(3);
    PersistentData::CountBoosterDrill(g->World()).Value(2);
    Press(*g, Drill());
    EXPECT_EQ(Toast(g->World()), "Unlocks at LEVEL 5");
    EXPECT_EQ(PersistentData::CountBoosterDrill(g->World()).Value(), 2);
    EXPECT_FALSE(UIIngame::Instance(g->World())->isDrillUsing);
    // With a stock of 2 an open button would use one, and with 0 it would open the shop. Trying
    // both shows that the lock is checked before either.
    PersistentData::CountBoosterDrill(g->World()).Value(0);
    g->StepSeconds(0.3);
    Press(*g, Drill());
    EXPECT_FALSE(Buy()->IsShow());

    // Unlocked, the empty button opens the shop; the back key closes it and buys nothing.
    PersistentData::PlayingLevel(g->World()).Value(4);
    g->StepSeconds(0.3);
    Press(*g, Drill());
    ASSERT_TRUE(Buy()->IsShow());
    g->StepSeconds(0.5);
    g->World().GetInput().QueueKeyDown(engine::KeyCode::Escape);
    g->Step(2);
    EXPECT_FALSE(Buy()->IsShow());
    EXPECT_EQ(PersistentData::CountBoosterDrill(g->World()).Value(), 0);
    // 100 coins would have paid for the drill's price of 80, so it is the closing that kept them,
    // not a lack of money.
    EXPECT_EQ(PersistentData::Coin(g->World()).Value(), 100);
}

TEST_F(BoosterButtons, AnEmptyStockOpensTheBuyPopupWhichSellsOneForItsPrice) {
    engine::World& w = g->World();
    UIButtonBooster* hammer = UIIngame::Instance(w)->boosterButtons[1];
    // Progress 9 is level 10, where the hammer opens.
    PersistentData::PlayingLevel(w).Value(9);
    PersistentData::Coin(w).Value(50);
    // Redraws the badge, since the stock and the progress were set behind the button's back.
    hammer->SetButtonBooster();
    EXPECT_TRUE(hammer->goItemAdd->IsActiveSelf());
    Press(*g, hammer);
    ASSERT_TRUE(Buy()->IsShow());
    EXPECT_FALSE(UIIngame::Instance(w)->isHammerUsing);  // nothing was used
    EXPECT_EQ(Buy()->typeBooster, TypeBooster::Hammer);
    EXPECT_EQ(Buy()->imgTitle->GetSpriteName(), "ui/title_hammer");
    EXPECT_EQ(Buy()->imgIcon->GetSpriteName(), "ui/popup_hammer");
    EXPECT_EQ(Buy()->txtCost->text, "100");
    EXPECT_EQ(Buy()->txtContent->text, "Break a glass");
    // The game stands still while the popup is open.
    EXPECT_TRUE(g->Logic()->IsPause());

    Buy()->OnClickGetIt();  // 50 coins: nothing is bought
    EXPECT_TRUE(Buy()->IsShow());
    EXPECT_EQ(PersistentData::CountBoosterHammer(w).Value(), 0);
    EXPECT_EQ(PersistentData::Coin(w).Value(), 50);

    // Enough for the price of 100, leaving 20.
    PersistentData::Coin(w).Value(120);
    Buy()->OnClickGetIt();
    EXPECT_FALSE(Buy()->IsShow());
    EXPECT_EQ(PersistentData::CountBoosterHammer(w).Value(), 1);
    EXPECT_EQ(PersistentData::Coin(w).Value(), 20);
    // The purchase itself swaps the add badge for the count; the test does not refresh the button
    // here.
    EXPECT_TRUE(hammer->goItemCount->IsActiveSelf());
    EXPECT_EQ(hammer->txtItemTotal->text, "1");

    g->StepSeconds(0.5);
    Press(*g, hammer);  // now it is used, and the button goes back to the add badge
    EXPECT_TRUE(UIIngame::Instance(w)->isHammerUsing);
    EXPECT_EQ(PersistentData::CountBoosterHammer(w).Value(), 0);
    EXPECT_TRUE(hammer->goItemAdd->IsActiveSelf());
}

TEST_F(BoosterButtons, TheBuyPopupNamesEachBoosterAndItsPrice) {
    // The lines here are the shop's; the unlock popup has its own wording for the drill and the
    // hammer.
    const struct {
        TypeBooster type;
        const char* title;
        const char* line;
        const char* cost;
    } cases[] = {{TypeBooster::Drill, "ui/title_drill", "Get a new hole", "80"},
                 {TypeBooster::Hammer, "ui/title_hammer", "Break a glass", "100"},
                 {TypeBooster::ExtraBox, "ui/title_extra_box", "Activate next toolbox", "100"}};
    for (const auto& c : cases) {
        // Shown directly, without a button press, so the locks play no part; hiding it after each
        // row lets the next one open from a closed popup.
        Buy()->Show(c.type);
        EXPECT_EQ(Buy()->imgTitle->GetSpriteName(), c.title);
        EXPECT_EQ(Buy()->txtContent->text, c.line);
        EXPECT_EQ(Buy()->txtCost->text, c.cost);
        Buy()->HHide();
    }
}

// The unlock popup comes up on the next level's start when the flag was raised, for PlayingLevel / 5.
TEST_F(BoosterButtons, TheUnlockPopupGivesTheBoosterOfTheLevelThatIntroducesIt) {
    // Integer division picks the booster: 4 / 5 = 0 is the drill, 9 / 5 = 1 the hammer and 14 / 5
    // = 2 the extra box. These are the last progress values of each group of five, that is levels
    // 5, 10 and 15.
    const struct {
        int playingLevel;
        TypeBooster type;
        const char* line;
    } cases[] = {{4, TypeBooster::Drill, "Get one more hole"},
                 {9, TypeBooster::Hammer, "Shatter a glass"},
                 {14, TypeBooster::ExtraBox, "Activate next toolbox"}};
    for (const auto& c : cases) {
        PersistentData::PlayingLevel(g->World()).Value(c.playingLevel);
        // This reference is used again after the scene load, so the stock must belong to something
        // that outlives the scene.
        auto& stock = UIButtonBooster::StockOf(g->World(), c.type);
        // Starting from 0 makes the 1 at the end the gift and nothing else.
        stock.Value(0);
        nGame::nController::GameManager::Instance(g->World())->isNewBoosterUnlock = true;
        // The popup belongs to the start of a level, so the scene is loaded again; the popup and
        // the HUD are then fetched anew.
        g->World().GetScenes().LoadScene(nGame::kGameScene);
        g->Step(3);
        PopupUnlockBooster* popup = PopupUnlockBooster::gInstance(g->World());
        ASSERT_TRUE(popup && popup->IsShow()) << c.playingLevel;
        EXPECT_EQ(popup->typeBooster, c.type);
        EXPECT_EQ(popup->txtContent->text, c.line);
        // Showing the popup uses up the flag, so it does not come back on the following start.
        EXPECT_FALSE(nGame::nController::GameManager::Instance(g->World())->isNewBoosterUnlock);
        // The button of the booster being introduced is unlocked on that level.
        EXPECT_TRUE(UIIngame::Instance(g->World())
                        ->boosterButtons[static_cast<int>(c.type)]
                        ->goUnlock->IsActiveSelf());
        popup->OnClickGetIt();
        EXPECT_FALSE(popup->IsShow());
        EXPECT_EQ(stock.Value(), 1);
    }
    g->World().GetScenes().LoadScene(nGame::kGameScene);  // without the flag it stays away
    g->Step(3);
    EXPECT_FALSE(PopupUnlockBooster::gInstance(g->World())->IsShow());
}

// A level chosen for the run (`--level N` with a level file) unlocks what that level unlocks, without
// the saved progress being written; a hand-edited progress at the int limit or below zero stays sane.
TEST_F(BoosterButtons, TheLevelOfTheRunUnlocksWhatItUnlocksAndTheProgressIsLeftAlone) {
    // The run level counts from 1 and wins over the stored progress unless it is 0: a stored 0
    // with run level 15 is open, and run level 4 is one short. Without a run level, 14 means level
    // 15 and 3 means level 4. At the int limit, adding 1 to the progress would overflow, yet the
    // drill must count as open. The lowest int is written as a subtraction because 2147483648 does
    // not fit an int.
    const struct {
        int stored, runLevel;
        bool drillUnlocked;
    } cases[] = {{0, 15, true}, {0, 4, false},         {14, 0, true},
                 {3, 0, false}, {2147483647, 0, true}, {-2147483647 - 1, 0, false},
                 {-7, 5, true}};
    for (const auto& c : cases) {
        PersistentData::PlayingLevel(g->World()).Value(c.stored);
        nGame::nController::GameManager::Instance(g->World())->runLevel = c.runLevel;
        EXPECT_EQ(Drill()->IsUnlocked(), c.drillUnlocked) << c.stored << " " << c.runLevel;
        // Asking about the lock must not write the run level back into the progress.
        EXPECT_EQ(PersistentData::PlayingLevel(g->World()).Value(), c.stored);
    }
}

// A hand-edited stock at the int limit stays there when one more is bought.
TEST_F(BoosterButtons, AStockAtTheIntLimitSaturates) {
    PersistentData::PlayingLevel(g->World()).Value(14);
    PersistentData::CountBoosterDrill(g->World()).Value(2147483647);
    // More than the drill's price of 80, so the purchase goes through and reaches the addition.
    PersistentData::Coin(g->World()).Value(200);
    Buy()->Show(TypeBooster::Drill);
    Buy()->OnClickGetIt();
    // One more would overflow a signed int, which is undefined in C++; the stock has to stop at
    // the limit.
    EXPECT_EQ(PersistentData::CountBoosterDrill(g->World()).Value(), 2147483647);
}

}  // namespace
}  // namespace pinfall::test
