// The holding row (layout, which slot is handed out, what the lose check asks of it) and the box queue
// (places during a change, slot layout, which slot takes which screw).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/HoleSlotParent.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nGameComponent::nScrewBox::BoxScrew;
using Screw = GameHarness::Screw;

std::vector<float> SlotXs(nGame::nController::HoleSlotParent& row) {
    std::vector<float> xs;
    for (auto& w : row.slots) xs.push_back(w->GetNode()->GetLocalPosition().x);
    return xs;
}

int RowIndexOf(nGame::nController::HoleSlotParent& row, Screw* s) {
    for (size_t i = 0; i < row.slots.size(); ++i)
        if (row.slots[i]->screw.Get() == s) return static_cast<int>(i);
    return -1;
}

int BoxIndexOf(BoxScrew& box, Screw* s) {
    for (size_t i = 0; i < box.slots.size(); ++i)
        if (box.slots[i]->screw.Get() == s) return static_cast<int>(i);
    return -1;
}

TEST(HoldingRow, SlotsAreCentredOnePointFiveApartAndRecentreWhenOneIsAdded) {
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    auto& row = *g.Row();
    EXPECT_EQ(SlotXs(row), (std::vector<float>{-3, -1.5f, 0, 1.5f, 3}));
    row.InitNewSlot();
    EXPECT_EQ(SlotXs(row), (std::vector<float>{-3.75f, -2.25f, -0.75f, 0.75f, 2.25f, 3.75f}));
}

TEST(HoldingRow, FreeSlotInRowOrderAndColourQuestionOverOccupiedSlotsOnly) {
    auto level = PairedLevel(5, {Box(eColorType::Red, 1)},
                             {{"g1", eColorType::Green},
                              {"g2", eColorType::Green},
                              {"y1", eColorType::Yellow},
                              {"r1", eColorType::Red}});
    GameHarness g(GameHarness::WriteLevel(level, "row_order"));
    ASSERT_TRUE(g.Started());
    auto& row = *g.Row();
    EXPECT_FALSE(row.CheckHoleCanPlug(static_cast<int>(eColorType::Green)));  // every slot empty

    // Slots 0 and 2 taken: the next screw gets slot 1, the one after it slot 3.
    row.slots[0]->screw = g.ScrewById("r1");
    row.slots[2]->screw = g.ScrewById("y1");
    EXPECT_EQ(row.GetFreeSlot(), row.slots[1].Get());
    g.TapScrew(g.ScrewById("g1"));
    g.TapScrew(g.ScrewById("g2"));
    EXPECT_EQ(RowIndexOf(row, g.ScrewById("g1")), 1);
    EXPECT_EQ(RowIndexOf(row, g.ScrewById("g2")), 3);

    EXPECT_TRUE(row.CheckHoleCanPlug(static_cast<int>(eColorType::Yellow)));
    EXPECT_TRUE(row.CheckHoleCanPlug(static_cast<int>(eColorType::Green)));
    EXPECT_FALSE(row.CheckHoleCanPlug(static_cast<int>(eColorType::Blue)));
    EXPECT_FALSE(
        row.CheckHoleCanPlug(static_cast<int>(eColorType::Cyan)));  // not an empty slot's 0 / 1 either
}

TEST(BoxQueue, BoxesMoveBetweenTheirPlacesDuringAChange) {
    auto level =
        PairedLevel(5, {Box(eColorType::Red, 1), Box(eColorType::Blue, 1), Box(eColorType::Yellow, 1)},
                    {{"r", eColorType::Red}, {"b", eColorType::Blue}, {"y", eColorType::Yellow}});
    GameHarness g(GameHarness::WriteLevel(level, "queue_places"));
    ASSERT_TRUE(g.Started());
    auto& q = *g.Queue();
    BoxScrew* red = q.GetCurrentBox();
    BoxScrew* blue = q.GetNextBox();
    ASSERT_EQ(q.boxes.size(), 2u);
    BoxScrew* yellow = q.boxes[1].Get();
    auto x = [](BoxScrew* b) { return b->GetNode()->GetLocalPosition().x; };
    EXPECT_EQ(x(red), 0);
    EXPECT_EQ(x(blue), -7);
    EXPECT_FALSE(yellow->GetNode()->IsActiveSelf());

    g.TapScrew(g.ScrewById("r"));
    ASSERT_TRUE(g.StepUntil([&] { return red->isFullBox; }));
    const long full = g.Frame();
    EXPECT_TRUE(q.isBoxMoving);
    // Closing: nothing moves for 0.65 s.
    g.Step(38);
    EXPECT_EQ(x(red), 0);
    EXPECT_EQ(x(blue), -7);
    EXPECT_FALSE(yellow->GetNode()->IsActiveSelf());
    EXPECT_EQ(q.GetCurrentBox(), red);
    // 39 frames after the fill the change starts and the slides take their first step in the next
    // frame, all three on the same ease: the red box leaves for 15, the blue one comes in from -7 and the
    // yellow one enters the waiting place from -14.
    g.Step(1);
    EXPECT_EQ(g.Frame() - full, 39);
    EXPECT_TRUE(yellow->GetNode()->IsActiveSelf());
    EXPECT_EQ(x(blue), -7);
    EXPECT_EQ(x(yellow), -14);
    EXPECT_EQ(q.GetCurrentBox(), blue);
    EXPECT_EQ(q.GetNextBox(), yellow);
    g.Step(1);
    EXPECT_GT(x(blue), -7);
    EXPECT_LT(x(blue), 0);
    EXPECT_NEAR(x(yellow), x(blue) - 7, 1e-4);
    EXPECT_NEAR(x(red) / 15, (x(blue) + 7) / 7, 1e-4);
    // 0.65 s after the change started every box has reached its place.
    g.Step(38);
    EXPECT_FLOAT_EQ(x(red), 15);
    EXPECT_FLOAT_EQ(x(blue), 0);
    EXPECT_FLOAT_EQ(x(yellow), -7);
    g.Step(1);
    EXPECT_FALSE(q.isBoxMoving);
}

TEST(BoxQueue, FourSlotBoxIsOneUnitWiderWithSlotsOneUnitApart) {
    auto level =
        PairedLevel(5, {Box(eColorType::Red, 4), Box(eColorType::Blue, 3)}, {{"r", eColorType::Red}});
    GameHarness g(GameHarness::WriteLevel(level, "box_width"));
    ASSERT_TRUE(g.Started());
    BoxScrew* four = g.Queue()->GetCurrentBox();
    BoxScrew* three = g.Queue()->GetNextBox();
    std::vector<float> xs;
    for (auto& s : four->slots) xs.push_back(s->GetNode()->GetLocalPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
    EXPECT_FLOAT_EQ(four->renderHoleBox->GetDrawSize().x - three->renderHoleBox->GetDrawSize().x, 1);
    EXPECT_FLOAT_EQ(four->renders[0]->GetDrawSize().x - three->renders[0]->GetDrawSize().x, 1);
}

TEST(BoxQueue, SlotShapesDecideWhereEachScrewGoes) {
    LevelRecord level = PairedLevel(
        5, {Box(eColorType::Red, {eScrewShape::Phillips, eScrewShape::Star, eScrewShape::Phillips})},
        {{"p1", eColorType::Red},
         {"p2", eColorType::Red},
         {"p3", eColorType::Red},
         {"star", eColorType::Red}});
    level.layers[0].bars[1].screws[1].shape = eScrewShape::Star;
    GameHarness g(GameHarness::WriteLevel(level, "box_shapes"));
    ASSERT_TRUE(g.Started());
    BoxScrew& box = *g.Queue()->GetCurrentBox();
    Screw* star = g.ScrewById("star");
    EXPECT_EQ(box.GetMatchSlot(star), box.slots[1].Get());
    EXPECT_EQ(box.GetMatchSlot(g.ScrewById("p1")), box.slots[0].Get());

    g.TapScrew(g.ScrewById("p1"));
    g.TapScrew(g.ScrewById("p2"));
    EXPECT_EQ(BoxIndexOf(box, g.ScrewById("p1")), 0);
    EXPECT_EQ(BoxIndexOf(box, g.ScrewById("p2")), 2);  // the Star slot is skipped
    // Only the Star slot is left: a Phillips finds no match, although a slot is free.
    EXPECT_EQ(box.GetMatchSlot(g.ScrewById("p3")), nullptr);
    EXPECT_EQ(box.GetFreeSlot(), box.slots[1].Get());
    g.TapScrew(g.ScrewById("p3"));
    EXPECT_EQ(g.ScrewById("p3")->currentState, eScrewState::InHole);
    EXPECT_EQ(RowIndexOf(*g.Row(), g.ScrewById("p3")), 0);
    g.TapScrew(star);
    EXPECT_EQ(BoxIndexOf(box, star), 1);
    EXPECT_EQ(box.GetFreeSlot(), nullptr);
    // The Star marker goes out when the screw has landed, not before.
    EXPECT_TRUE(box.slots[1]->_rendererShape->GetNode()->IsActiveSelf());
    ASSERT_TRUE(g.StepUntil([&] { return !box.slots[1]->IsAnimating; }));
    EXPECT_FALSE(box.slots[1]->_rendererShape->GetNode()->IsActiveSelf());
}

}  // namespace
}  // namespace pinfall::test
