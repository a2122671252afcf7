// The drill (one more holding slot, at most 9) and the extra box (the waiting box opened beside the
// current one until both are full).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupWin.h"
#include "game/ui/UIIngame.h"
#include "lib/zanth/ui/UIButton.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nController::PersistentData;
using nGame::nUI::UIIngame;
using Screw = GameHarness::Screw;

// The two boosters are driven through their HUD buttons, in a game that Boot starts with the
// buttons unlocked and three of each in stock. A drill press starts a timed run that adds its slot
// to the row only near the end. An extra box press moves the current and the waiting box side by
// side and raises isExtraBoxUsed; once both are full they leave together, and the next boxes come
// in or the level is won. The tests step the game by set times or until a condition holds, because
// these results come frames after the press or tap.
std::unique_ptr<GameHarness> Boot(const LevelRecord& level, const std::string& stem) {
    auto g = std::make_unique<GameHarness>(GameHarness::WriteLevel(level, stem));
    // 14 is the level that introduces the extra box, the last of the three boosters. The values
    // are written after the boot, so the frames below run before a test presses anything.
    PersistentData::PlayingLevel(g->World()).Value(14);
    PersistentData::CountBoosterDrill(g->World()).Value(3);
    PersistentData::CountBoosterExtraBox(g->World()).Value(3);
    g->Step(10);
    return g;
}

// Gives the x of a slot within the row, so the checks do not depend on where the row itself
// stands.
float SlotX(GameHarness& g, size_t i) {
    return g.Row()->slots[i]->GetNode()->GetLocalPosition().x;
}

TEST(Drill, AddsASlotOneSecondAfterThePressAndStopsAtNine) {
    auto g = Boot(RedLevel({"a", "b"}), "drill");
    UIIngame* hud = UIIngame::Instance(g->World());
    Press(*g, hud->btnBoosterHole);
    EXPECT_TRUE(g->Logic()->goDrill->IsActiveSelf());
    g->StepSeconds(0.3);
    Press(*g, hud->btnBoosterHole);  // while it runs: declined, and spent
    // 3 - 1 - 1 = 1: both presses are charged, though only the first adds a slot.
    EXPECT_EQ(PersistentData::CountBoosterDrill(g->World()).Value(), 1);
    // 0.3 + 0.6 = 0.9 s have been stepped since the first press, so the row still has five slots.
    // The next 0.2 s pass the one-second mark. Had the declined press restarted the run, the slot
    // would not be there yet.
    g->StepSeconds(0.6);
    EXPECT_EQ(g->Row()->slots.size(), 5u);
    g->StepSeconds(0.2);
    ASSERT_EQ(g->Row()->slots.size(), 6u);
    // The row is centred on 0, with its six slots reaching from -3.75 to 3.75, and the new empty
    // slot is the last one on the right.
    EXPECT_FLOAT_EQ(SlotX(*g, 0), -3.75f);
    EXPECT_FLOAT_EQ(SlotX(*g, 5), 3.75f);
    EXPECT_TRUE(g->Row()->slots[5]->IsEmpty());
    // The drill's picture and isDrillUsing outlast the arrival of the slot, so they are checked
    // only after another half second.
    g->StepSeconds(0.5);
    EXPECT_FALSE(g->Logic()->goDrill->IsActiveSelf());
    EXPECT_FALSE(hud->isDrillUsing);

    // Adds slots directly, without a press, a wait or a charge: 6 + 3 = 9, the limit.
    for (int i = 0; i < 3; ++i) g->Row()->InitNewSlot();
    ASSERT_EQ(g->Row()->slots.size(), 9u);
    Press(*g, hud->btnBoosterHole);
    // Waits past the moment at which a slot would have come in, so nine is the final size. The
    // last drill is spent all the same: 1 - 1 = 0.
    g->StepSeconds(1.1);
    EXPECT_EQ(g->Row()->slots.size(), 9u);
    EXPECT_EQ(Toast(g->World()), "SLOT IS FULL!");
    EXPECT_EQ(PersistentData::CountBoosterDrill(g->World()).Value(), 0);
}

// Red box, then blue, then green and yellow; a blue screw waits in the row.
LevelRecord ExtraLevel() {
    // The red and blue boxes spell out Phillips for both slots, so a test can give b2 another
    // shape and know that no blue slot matches it. Green and yellow make up the pair that follows
    // them.
    return PairedLevel(5,
                       {Box(eColorType::Red, {eScrewShape::Phillips, eScrewShape::Phillips}),
                        Box(eColorType::Blue, {eScrewShape::Phillips, eScrewShape::Phillips}),
                        Box(eColorType::Green, 1), Box(eColorType::Yellow, 1)},
                       {{"r1", eColorType::Red},
                        {"b1", eColorType::Blue},
                        {"b2", eColorType::Blue},
                        {"r2", eColorType::Red},
                        {"g", eColorType::Green},
                        {"y", eColorType::Yellow}});
}

TEST(ExtraBox, OpensTheWaitingBoxThenBothLeaveTogetherAndTwoNewBoxesComeIn) {
    LevelRecord level = ExtraLevel();
    Rec(level, "b2").shape = eScrewShape::Star;  // any free slot of the waiting box takes it
    auto g = Boot(level, "extra");
    UIIngame* hud = UIIngame::Instance(g->World());
    // Both pointers are kept because the boxes are checked again after they have left the front of
    // the queue.
    auto* red = g->Queue()->GetCurrentBox();
    auto* blue = g->Queue()->GetNextBox();
    g->TapScrew(g->ScrewById("b1"));  // waits in the row
    ASSERT_EQ(g->ScrewById("b1")->currentState, eScrewState::InHole);
    g->StepSeconds(1);

    Press(*g, hud->btnBoosterToolbox);
    EXPECT_TRUE(g->Logic()->isExtraBoxUsed);
    EXPECT_EQ(PersistentData::CountBoosterExtraBox(g->World()).Value(), 2);
    g->StepSeconds(0.5);
    // A current box rests at 0 and a waiting one at -7, as the end of this test shows. Opening
    // shifts both by 3.5, to 3.5 and -3.5, so they stand evenly around the middle.
    EXPECT_FLOAT_EQ(red->GetNode()->GetLocalPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(blue->GetNode()->GetLocalPosition().x, -3.5f);
    g->Step(2);
    EXPECT_EQ(g->ScrewById("b1")->currentState, eScrewState::InBox);  // jumped into the opened box
    // The mark comes after b1 has jumped, so the single log line counted below belongs to b2.
    const size_t mark = g->LogMark();
    Press(*g, hud->btnBoosterToolbox);  // already open: refused, and spent
    EXPECT_EQ(Toast(g->World()), "The extra box has already been used");
    EXPECT_EQ(PersistentData::CountBoosterExtraBox(g->World()).Value(), 1);

    g->TapScrew(g->ScrewById("b2"));  // straight into the waiting box
    EXPECT_EQ(g->ScrewById("b2")->currentState, eScrewState::InBox);
    EXPECT_EQ(g->CountLog("Extra Hole To Box", mark), 1);
    g->StepSeconds(1);
    EXPECT_TRUE(blue->isFullBox);
    EXPECT_EQ(g->Queue()->GetCurrentBox(), red);  // nothing moves until the red box is full too
    g->TapScrew(g->ScrewById("r1"));
    g->TapScrew(g->ScrewById("r2"));
    // Stops on the frame in which the change is logged, because the next checks look at where the
    // new boxes start from. A longer wait would find them well on their way.
    ASSERT_TRUE(g->StepUntil([&] { return g->CountLog("CorouNextBoxExtra", mark) == 1; }, 120));
    auto* green = g->Queue()->boxes[1].Get();
    auto* yellow = g->Queue()->boxes[2].Get();
    ASSERT_TRUE(g->StepUntil([&] { return green->GetNode()->IsActiveSelf(); }, 60));
    EXPECT_LT(green->GetNode()->GetLocalPosition().x, -8.5f);    // comes in from -10 (at most one step on)
    EXPECT_LT(yellow->GetNode()->GetLocalPosition().x, -12.5f);  // and the next one from -14
    // The flag is down while the new pair is still coming in, so it covers one pair of boxes and
    // not the whole level.
    EXPECT_FALSE(g->Logic()->isExtraBoxUsed);
    g->StepSeconds(0.7);
    // The old boxes stood 7 apart but end at the same x, off to the right.
    EXPECT_FLOAT_EQ(red->GetNode()->GetLocalPosition().x, 15);
    EXPECT_FLOAT_EQ(blue->GetNode()->GetLocalPosition().x, 15);
    // ScrewId holds the box's colour as an integer, hence the cast for the comparison.
    EXPECT_EQ(g->Queue()->GetCurrentBox()->ScrewId, static_cast<int>(eColorType::Green));
    EXPECT_FLOAT_EQ(g->Queue()->GetCurrentBox()->GetNode()->GetLocalPosition().x, 0);
    EXPECT_EQ(g->Queue()->GetNextBox()->ScrewId, static_cast<int>(eColorType::Yellow));
    EXPECT_FLOAT_EQ(g->Queue()->GetNextBox()->GetNode()->GetLocalPosition().x, -7);
}

// After these two boxes none is left to bring in, so filling both has to end in the win. The
// waiting box is filled first, so the red one completes the pair.
TEST(ExtraBox, WithTwoBoxesLeftFillingBothWins) {
    auto g = Boot(PairedLevel(5, {Box(eColorType::Red, 1), Box(eColorType::Blue, 1)},
                              {{"r", eColorType::Red}, {"b", eColorType::Blue}}),
                  "extra_win");
    Press(*g, UIIngame::Instance(g->World())->btnBoosterToolbox);
    // The boxes reach their places within 0.5 s of the press; sent before the blue box is open, b
    // would wait in the row.
    g->StepSeconds(0.6);
    g->TapScrew(g->ScrewById("b"));
    g->TapScrew(g->ScrewById("r"));
    ASSERT_TRUE(g->StepUntil([&] { return g->Win()->IsShow(); }, 200));
}

// Having no second box is refused free of charge and the stock stays at 3, unlike a press while
// the extra box is already open, which costs one.
TEST(ExtraBox, InAOneBoxLevelItIsRefusedAndCostsNothing) {
    auto g = Boot(RedLevel({"a", "b"}), "extra_one_box");
    ASSERT_EQ(g->Queue()->GetNextBox(), nullptr);
    Press(*g, UIIngame::Instance(g->World())->btnBoosterToolbox);
    EXPECT_FALSE(g->Logic()->isExtraBoxUsed);
    EXPECT_EQ(PersistentData::CountBoosterExtraBox(g->World()).Value(), 3);
    EXPECT_EQ(Toast(g->World()), UIIngame::kNoBoxToOpenText);
}

// Once the last box is current nothing waits behind it, whether it came in by the ordinary change or
// by the extra box's: the booster has no box to open and costs nothing, and the last box stays lit.
TEST(ExtraBox, WithTheLastBoxCurrentNothingWaitsAndTheBoosterIsRefused) {
    for (const bool viaExtra : {false, true}) {
        auto g = Boot(
            PairedLevel(5, {Box(eColorType::Red, 1), Box(eColorType::Blue, 1), Box(eColorType::Green, 1)},
                        {{"r", eColorType::Red}, {"b", eColorType::Blue}, {"g", eColorType::Green}}),
            viaExtra ? "last_box_extra" : "last_box");
        UIIngame* hud = UIIngame::Instance(g->World());
        if (viaExtra) {
            // Red and blue open together here, so a single change brings green in as the current
            // box.
            Press(*g, hud->btnBoosterToolbox);
            g->StepSeconds(0.6);
            g->TapScrew(g->ScrewById("b"));
            g->TapScrew(g->ScrewById("r"));
        } else {
            g->TapScrew(g->ScrewById("r"));
            // By the ordinary way the boxes change one at a time. Blue has to be current and at
            // rest before b is tapped, or b could end up in the row.
            ASSERT_TRUE(g->StepUntil(
                [&] {
                    return g->Queue()->GetCurrentBox()->ScrewId == static_cast<int>(eColorType::Blue) &&
                           !g->Queue()->isBoxMoving;
                },
                200));
            g->TapScrew(g->ScrewById("b"));
        }
        ASSERT_TRUE(g->StepUntil(
            [&] {
                // The colour alone is not enough, as the box may still be sliding in. The exact
                // comparison with 0 holds once it has reached its resting place.
                return g->Queue()->GetCurrentBox()->ScrewId == static_cast<int>(eColorType::Green) &&
                       g->Queue()->GetCurrentBox()->GetNode()->GetLocalPosition().x == 0;
            },
            300))
            << viaExtra;
        g->Step(2);
        EXPECT_EQ(g->Queue()->GetNextBox(), nullptr) << viaExtra;
        EXPECT_FLOAT_EQ(g->Queue()->GetCurrentBox()->GetLight(), 1) << viaExtra;
        // The stock is read here because the two ways differ: 3 - 1 = 2 after the extra box, 3
        // after the ordinary change.
        const int stock = PersistentData::CountBoosterExtraBox(g->World()).Value();
        Press(*g, hud->btnBoosterToolbox);
        EXPECT_FALSE(g->Logic()->isExtraBoxUsed) << viaExtra;
        EXPECT_EQ(PersistentData::CountBoosterExtraBox(g->World()).Value(), stock) << viaExtra;
        EXPECT_EQ(Toast(g->World()), UIIngame::kNoBoxToOpenText) << viaExtra;
        // The level can still be won, so the refused press has not upset the last box.
        g->TapScrew(g->ScrewById("g"));
        EXPECT_TRUE(g->StepUntil([&] { return g->Win()->IsShow(); }, 200)) << viaExtra;
    }
}

}  // namespace
}  // namespace pinfall::test
