// The hammer: arming, a miss, the blow and its accounting, and the cancel control.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/component/bar/Bar.h"
#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/tools/LayoutReport.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::nController::PersistentData;
using nGame::nController::State;
using nGame::nUI::UIIngame;
using Screw = GameHarness::Screw;

// A two-layer level in which a glass bar covers the screw "under". Breaking the glass therefore
// shows on the board as that screw becoming free, and the frozen screw "ice" shows whether a blow
// was counted as a move.
class Hammer : public ::testing::Test {
protected:
    void SetUp() override {
        LevelRecord level = RedLevel({"ice", "p1", "under", "p2"});
        Rec(level, "ice").isIce = true;
        // The glass lies on the second layer at x -1.4, the column of each pair's left screw. Its
        // own screws sit 0.8 to either side, at x -2.2 and -0.6.
        level.layers.push_back(MakeLayer(2, eColorType::Yellow,
                                         {MakeBar("Glass", {-1.4f, 4.5f},
                                                  {MakeScrew("c1", eColorType::Grey, {-0.8f, 0}),
                                                   MakeScrew("c2", eColorType::Grey, {0.8f, 0})},
                                                  0, "board/bar_2")}));
        // Gives the two grey screws of the glass a box of their own; the red box from RedLevel
        // takes the other four.
        level.boxes.push_back(Box(eColorType::Grey, 2));
        g = std::make_unique<GameHarness>(GameHarness::WriteLevel(level, "hammer"));
        ASSERT_TRUE(g->Started());
        // Progress 14 is level 15, where all three boosters are open, so a hidden button below is
        // hidden by the hammer and not by a lock.
        PersistentData::PlayingLevel(g->World()).Value(14);
        // Two in stock, so that spending one, spending two and giving one back each leave a
        // different number.
        PersistentData::CountBoosterHammer(g->World()).Value(2);
        g->Step(10);
    }
    UIIngame& Hud() { return *UIIngame::Instance(g->World()); }
    // Searches by name on every call and gives null once the bar is gone, which the tests use as
    // the sign that it broke. Take its position before the blow lands.
    nGame::nGameComponent::nBar::Bar* Glass() {
        for (auto* b : g->World().FindObjectsOfType<nGame::nGameComponent::nBar::Bar>())
            if (b->GetNode()->GetName() == "Glass") return b;
        return nullptr;
    }
    std::unique_ptr<GameHarness> g;
};

TEST_F(Hammer, AMissKeepsItArmedAHitBreaksTheBarAfterPointEightSecondsAndCostsOne) {
    ASSERT_TRUE(g->ScrewById("under")->IsBlocked());
    Press(*g, Hud().btnBoosterHammer);
    // The hammer is paid for when it is armed, 2 to 1. The miss and the hit further down both
    // leave the stock at 1.
    EXPECT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 1);
    EXPECT_EQ(g->Logic()->GetState(), State::Hammer);
    EXPECT_TRUE(Hud().isHammerUsing);
    EXPECT_TRUE(Hud().goMask->IsActiveSelf());
    g->StepSeconds(0.4);
    EXPECT_FALSE(Hud().btnBoosterHole->GetNode()->IsActiveSelf());
    EXPECT_FALSE(Hud().btnBoosterToolbox->GetNode()->IsActiveSelf());

    g->TapWorld({5.5f, -8});  // nothing there
    EXPECT_EQ(g->Logic()->GetState(), State::Hammer);
    EXPECT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 1);

    g->TapWorld(Glass()->GetNode()->GetPosition().XY());
    // Taken right after the tap, so both frame counts below start from the same moment.
    const long hit = g->Frame();
    // The state returns to idle with the tap itself, long before the glass breaks; isHammerUsing
    // is what stays set until the hammer is finished.
    EXPECT_EQ(g->Logic()->GetState(), State::Idle);
    EXPECT_FALSE(Hud().goMask->IsActiveSelf());
    EXPECT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 1);  // the blow cost exactly one
    EXPECT_TRUE(g->Logic()->goHammer->IsActiveSelf());
    EXPECT_EQ(g->ScrewById("ice")->iceCount, 0);  // a blow is not a move
    ASSERT_TRUE(g->StepUntil([&] { return Glass() == nullptr; }, 60));
    EXPECT_EQ(g->Frame() - hit, 48);  // 0.8 s
    EXPECT_FALSE(g->ScrewById("under")->IsBlocked());
    EXPECT_TRUE(Hud().isHammerUsing);
    ASSERT_TRUE(g->StepUntil([&] { return !Hud().isHammerUsing; }, 60));
    // 78 frames are 1.3 s: the 48 up to the break and 30 more before the hammer is put away and
    // the buttons return.
    EXPECT_EQ(g->Frame() - hit, 78);
    EXPECT_FALSE(g->Logic()->goHammer->IsActiveSelf());
    EXPECT_TRUE(Hud().btnBoosterHole->GetNode()->IsActiveSelf());
    // The other buttons must be back at full size, not merely active again.
    EXPECT_EQ(Hud().btnBoosterHole->GetNode()->GetLocalScale(), (engine::Vec3{1, 1, 1}));
    g->TapScrew(g->ScrewById("c1"));  // its screws stay where they were and still move
    EXPECT_NE(g->ScrewById("c1")->currentState, nGame::eScrewState::InBar);
}

TEST_F(Hammer, TheCancelControlGivesItBackAndFreesTheButton) {
    Press(*g, Hud().btnBoosterHammer);
    ASSERT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 1);
    ASSERT_TRUE(Hud().btnCancelHammer->GetNode()->IsActiveInHierarchy());
    Press(*g, Hud().btnCancelHammer);
    // Cancelling returns the one spent on arming, 1 back to 2.
    EXPECT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 2);
    EXPECT_EQ(g->Logic()->GetState(), State::Idle);
    EXPECT_FALSE(Hud().isHammerUsing);
    EXPECT_FALSE(Hud().goMask->IsActiveSelf());
    g->TapWorld(Glass()->GetNode()->GetPosition().XY());  // an ordinary tap again
    // With the hammer put away, a tap on the glass no longer breaks it.
    EXPECT_NE(Glass(), nullptr);
    g->StepSeconds(1);

    Press(*g, Hud().btnBoosterHammer);  // arms again
    EXPECT_EQ(g->Logic()->GetState(), State::Hammer);
    EXPECT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 1);
    // A press while armed is declined but spends one, as every press of a stocked button does.
    g->StepSeconds(0.3);
    Press(*g, Hud().btnBoosterHammer);
    EXPECT_EQ(PersistentData::CountBoosterHammer(g->World()).Value(), 0);
    EXPECT_EQ(g->Logic()->GetState(), State::Hammer);
}

TEST_F(Hammer, ItsCancelButtonKeepsClearOfATutorialLinesStrip) {
    Hud().txtTutorial->text = "Tap a screw";
    Hud().txtTutorial->GetNode()->SetActive(true);
    // A node is shown only if its parents are active too, so the strip around the line is switched
    // on as well.
    Hud().txtTutorial->GetNode()->GetParent()->SetActive(true);
    Press(*g, Hud().btnBoosterHammer);
    g->Step(2);
    const nlohmann::json j = nGame::nTools::LayoutReport::Measure(g->World());
    ASSERT_TRUE(j["caption_strip"].is_object());
    const nlohmann::json* cancel = nullptr;
    // The names are node paths, so the button is found by its ending. The pointer refers into j,
    // which must stay alive and unchanged while it is used.
    for (const auto& t : j["targets"])
        if (t["name"].get<std::string>().ends_with("/BtnCancelHammer")) cancel = &t;
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE((*cancel)["reachable"].get<bool>());
    const auto& strip = j["caption_strip"];
    // y grows downwards here, so the bottom edge is y plus the height.
    const double top = (*cancel)["y"], bottom = top + (*cancel)["height"].get<double>();
    const double stripTop = strip["y"], stripBottom = stripTop + strip["height"].get<double>();
    // Clear means wholly above or wholly below, and touching edges are allowed: with a strip from
    // 100 to 160, a button from 160 to 220 passes and one from 150 to 210 fails.
    EXPECT_TRUE(bottom <= stripTop || top >= stripBottom) << *cancel << " overlaps " << strip;
}

}  // namespace
}  // namespace pinfall::test
