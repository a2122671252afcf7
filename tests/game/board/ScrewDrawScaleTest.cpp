// Screws are drawn larger on the board than their physical heads, so a phone shows them big enough:
// their holes match, their tap circles keep their size, two screws of one layer never overlap, and a
// screw shrinks back to the slot's size on its flight into a box.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/component/bar/Bar.h"
#include "game/component/bar/BarHole.h"
#include "game/component/screw/Screw.h"
#include "game/config/LayerMaskManager.h"
#include "game/controller/GameLogic.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using Screw = GameHarness::Screw;

float DrawnHead(const Screw& s) {
    const engine::SpriteRenderer* head = s.renderers.front();
    return head->GetDrawSize().x * std::fabs(head->GetNode()->GetLossyScale().x);
}

float WorldTapRadius(Screw& s) {
    return s.GetComponent<engine::CircleCollider2D>()->GetRadius() *
           std::fabs(s.GetNode()->GetLossyScale().x);
}

TEST(ScrewDrawScale, LargerOnTheBoardWithTheTapCircleKeptAndTheSlotSizeInTheBox) {
    // Two bars of one layer; the nearest screws 2.8 units apart.
    LevelRecord level = PairedLevel(5, {Box(eColorType::Red, 3), Box(eColorType::Blue, 3)},
                                    {{"a", eColorType::Red}, {"b", eColorType::Red}, {"c", eColorType::Red}});
    GameHarness g(GameHarness::WriteLevel(level, "draw_scale"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* a = g.ScrewById("a");
    const float head = a->renderers.front()->GetDrawSize().x;
    EXPECT_GT(DrawnHead(*a), head * 1.15f) << "drawn larger than the physical head";
    EXPECT_FLOAT_EQ(WorldTapRadius(*a), Screw::kTapRadius);
    // A tap anywhere on what is drawn reaches it.
    const engine::Vec2 at = a->GetNode()->GetPosition().XY();
    Screw* b = g.ScrewById("b");
    const engine::Vec2 toB = (b->GetNode()->GetPosition().XY() - at).Normalized();
    const auto chosen = [&](engine::Vec2 p) {
        auto* c = g.Logic()->ChooseAt(p, nGame::nConfig::LayerMaskManager::SCREW_LAYER_MASK);
        return c ? c->GetSceneObject()->GetComponent<Screw>() : nullptr;
    };
    EXPECT_EQ(chosen(at + toB * (DrawnHead(*a) / 2 - 0.01f)), a);
    EXPECT_EQ(chosen(at - toB * (DrawnHead(*a) / 2 - 0.01f)), a);
    // Its hole is drawn to the same size.
    engine::Node* hole = a->_barHole.Get()->GetNode()->Find("visual");
    ASSERT_NE(hole, nullptr);
    EXPECT_FLOAT_EQ(hole->GetLossyScale().x, a->DrawScale());

    g.TapScrew(a);
    ASSERT_TRUE(g.StepUntil([&] { return a->currentState == eScrewState::InBox && !a->_isOut; }, 240));
    g.Step(60);
    EXPECT_FLOAT_EQ(a->DrawScale(), 1) << "in the box it is drawn at the slot's size";
    EXPECT_FLOAT_EQ(WorldTapRadius(*a), Screw::kTapRadius);
}

TEST(ScrewDrawScale, ScrewsOfOneLayerNeverOverlapOnCloseHoles) {
    struct Case {
        const char* name;
        bool sameLayer;
        float gap;  // centre to centre, world units
        bool capped;
    };
    const Case cases[] = {
        {"close, one layer", true, 0.95f, true},
        {"close, two layers (the upper one is drawn over)", false, 0.95f, false},
        {"far, one layer", true, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bar = [](const char* name, engine::Vec2 at, const char* id) {
            return MakeBar(name, at, {MakeScrew(id, eColorType::Red, {0, 0})}, 0, "board/bar_2");
        };
        std::vector<nGame::nGameComponent::nLevel::LayerRecord> layers;
        if (c.sameLayer) {
            layers.push_back(
                MakeLayer(1, eColorType::Blue, {bar("A", {0, 2}, "a"), bar("B", {c.gap, 2}, "b")}));
        } else {
            layers.push_back(MakeLayer(1, eColorType::Blue, {bar("A", {0, 2}, "a")}));
            layers.push_back(MakeLayer(2, eColorType::Green, {bar("B", {c.gap, 2}, "b")}));
        }
        GameHarness g(GameHarness::WriteLevel(MakeLevel(5, {Box(eColorType::Red, 3)}, layers), "draw_gap"));
        ASSERT_TRUE(g.Started());
        g.Step(2);
        Screw* a = g.ScrewById("a");
        const float drawn = DrawnHead(*a);
        if (c.capped)
            EXPECT_LE(drawn, c.gap + 1e-4f);
        else
            EXPECT_GT(drawn, a->renderers.front()->GetDrawSize().x * 1.15f);
        EXPECT_FLOAT_EQ(DrawnHead(*g.ScrewById("b")), drawn) << "one level draws all its screws alike";
    }
}

}  // namespace
}  // namespace pinfall::test
