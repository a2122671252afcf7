// Which screw a tap chooses (topmost layer within the tap circle, nearest among equals) and which bars
// cover a screw (the 0.3 circle against higher layers).
#include <gtest/gtest.h>

#include <map>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/component/IClickable.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/config/LayerMaskManager.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/templates/GameplayTemplates.h"
#include "game/templates/LevelTemplate.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nConfig::LayerMaskManager;
using Screw = GameHarness::Screw;

constexpr float kBoardY = nGame::nTemplates::kBoardCentreY;  // world y of the level root

struct Probe {
    std::string id;
    int layer;
    float x;  // level x of the screw; the tap lands on x = 0
};

// Each probe screw sits at the tip of its own bar, which runs away from the tap point and hangs on a
// second screw out of the tap circle.
LevelRecord ProbeLevel(const std::vector<Probe>& probes) {
    std::vector<LayerRecord> layers;
    std::map<int, size_t> layerOf;
    for (const auto& p : probes) {
        if (!layerOf.count(p.layer)) {
            layerOf[p.layer] = layers.size();
            layers.push_back(MakeLayer(p.layer, eColorType::Blue, {}));
            layers.back().name = "Layer " + std::to_string(p.layer);
        }
        const float away = p.x < 0 ? -1.0f : 1.0f;
        layers[layerOf[p.layer]].bars.push_back(
            MakeBar("Bar " + p.id, {p.x + away * 1.9f, 0},
                    {MakeScrew(p.id, eColorType::Green, {-away * 1.9f, 0}),
                     MakeScrew(p.id + "_pin", eColorType::Green, {away * 1.0f, 0})}));
    }
    return MakeLevel(5, {Box(eColorType::Red, 1)}, std::move(layers));
}

struct ChoiceCase {
    const char* name;
    std::vector<Probe> probes;  // in creation order
    std::string chosen;         // "" when the tap chooses nothing
};

class TapChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TapChoice, ChoosesTopmostThenNearestThenFirstCreated) {
    const ChoiceCase& c = GetParam();
    GameHarness g(GameHarness::WriteLevel(ProbeLevel(c.probes), c.name));
    ASSERT_TRUE(g.Started());
    const engine::Vec2 tap{0, kBoardY};

    auto* clicked = g.Logic()->ChooseAt(tap, LayerMaskManager::SCREW_LAYER_MASK);
    Screw* expected = c.chosen.empty() ? nullptr : g.ScrewById(c.chosen);
    EXPECT_EQ(clicked ? clicked->GetSceneObject() : nullptr, expected ? expected->GetNode() : nullptr);

    // The real tap moves exactly the chosen screw.
    g.TapWorld(tap);
    for (const auto& p : c.probes)
        EXPECT_EQ(g.ScrewById(p.id)->currentState == eScrewState::InBar, p.id != c.chosen) << p.id;
}

INSTANTIATE_TEST_SUITE_P(
    Board, TapChoice,
    ::testing::Values(
        ChoiceCase{"higher_layer_though_farther", {{"near2", 2, 0.2f}, {"far3", 3, -0.6f}}, "far3"},
        ChoiceCase{"same_layer_nearer_centre", {{"far", 2, 0.5f}, {"near", 2, -0.3f}}, "near"},
        ChoiceCase{"equal_distance_first_created_left", {{"first", 2, -0.4f}, {"second", 2, 0.4f}}, "first"},
        ChoiceCase{"equal_distance_first_created_right", {{"first", 2, 0.4f}, {"second", 2, -0.4f}}, "first"},
        ChoiceCase{"only_below_zero", {{"m1", -1, -0.3f}, {"m2", -2, 0.3f}}, ""},
        ChoiceCase{"layer_one_beside_below_zero", {{"m1", -1, -0.2f}, {"one", 1, 0.5f}}, "one"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapChoice, TapWhilePausedIsDroppedNotQueued) {
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    Screw* s = g.ScrewById("s1");
    g.Logic()->Pause(true);
    g.TapScrew(s);
    g.Step(5);
    g.Logic()->Pause(false);
    g.Step(10);
    EXPECT_EQ(s->currentState, eScrewState::InBar);
    g.TapScrew(s);
    EXPECT_EQ(s->currentState, eScrewState::InBox);
}

// --- blocking -----------------------------------------------------------------------------------

struct BlockCase {
    const char* name;
    int barLayer;  // the screw is on layer 2
    float gap;     // from the screw's centre to the covering bar's straight edge
    bool blocked;
};

// The screw at level (0, 0) on its own layer-2 bar running upwards; the other bar lies below it with its
// flat top edge `gap` under the screw's centre, hung on two screws of its own.
LevelRecord BlockLevel(const BlockCase& c) {
    std::vector<LayerRecord> layers{MakeLayer(2, eColorType::Blue,
                                              {MakeBar("Own", {0, 1.9f},
                                                       {MakeScrew("s", eColorType::Green, {-1.9f, 0}),
                                                        MakeScrew("pin", eColorType::Green, {1.0f, 0})},
                                                       90)})};
    BarRecord cover = MakeBar(
        "Cover", {0, -0.55f - c.gap},
        {MakeScrew("c1", eColorType::Green, {-1.4f, 0}), MakeScrew("c2", eColorType::Green, {1.4f, 0})});
    if (c.barLayer == 2)
        layers[0].bars.push_back(cover);
    else
        layers.push_back(MakeLayer(c.barLayer, eColorType::Yellow, {cover}));
    return MakeLevel(5, {Box(eColorType::Red, 1)}, std::move(layers));
}

class Blocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocking, OnlyHigherLayersWithinPointThreeBlock) {
    const BlockCase& c = GetParam();
    GameHarness g(GameHarness::WriteLevel(BlockLevel(c), c.name));
    ASSERT_TRUE(g.Started());
    g.Step(10);  // the bars have settled on their hinges
    Screw* s = g.ScrewById("s");
    EXPECT_EQ(s->GetLayer(), 2);
    EXPECT_EQ(s->IsBlocked(), c.blocked);

    // A blocked screw refuses the tap without any feedback; a free one leaves.
    g.TapScrew(s);
    EXPECT_EQ(s->currentState == eScrewState::InBar, c.blocked);
    EXPECT_FALSE(s->shaking);
}

INSTANTIATE_TEST_SUITE_P(Board, Blocking,
                         ::testing::Values(BlockCase{"higher_layer_at_0_25", 3, 0.25f, true},
                                           BlockCase{"higher_layer_at_0_35", 3, 0.35f, false},
                                           BlockCase{"same_layer_at_0_25", 2, 0.25f, false},
                                           BlockCase{"lower_layer_at_0_25", 1, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blocking, ScrewWithoutLayerCountsAsLayerZero) {
    // Bars of layers 1, 0 and -1; a loose screw 0.25 above each one's top edge.
    std::vector<LayerRecord> layers;
    const std::vector<std::pair<int, float>> bars{{1, 4}, {0, 0}, {-1, -4}};
    for (auto [order, y] : bars)
        layers.push_back(MakeLayer(
            order, eColorType::Grey,
            {MakeBar("Bar", {0, y},
                     {MakeScrew("p" + std::to_string(order + 1) + "a", eColorType::Green, {-1.4f, 0}),
                      MakeScrew("p" + std::to_string(order + 1) + "b", eColorType::Green, {1.4f, 0})})}));
    GameHarness g(GameHarness::WriteLevel(MakeLevel(5, {Box(eColorType::Red, 1)}, layers), "no_layer"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    for (auto [order, y] : bars) {
        engine::Node* n = g.World().Adopt(nGame::nTemplates::BuildScrew(g.World()));
        n->SetPosition({0, kBoardY + y + 0.55f + 0.25f, 0});
        Screw* loose = n->GetComponent<Screw>();
        EXPECT_EQ(loose->GetLayer(), 0);
        EXPECT_EQ(loose->IsBlocked(), order > 0) << "bar of layer " << order;
    }
}

// Screw t on layer 1 lies under a layer-4 bar and a layer-6 bar (the top layer); u lies uncovered.
TEST(Blocking, BuriedDepthCountsFromTheLowestCoveringLayerToTheTop) {
    auto upright = [](const std::string& name, float x, const std::string& pins) {
        return MakeBar(name, {x, 0},
                       {MakeScrew(pins + "1", eColorType::Green, {-1.6f, 0}),
                        MakeScrew(pins + "2", eColorType::Green, {1.6f, 0})},
                       90);
    };
    LevelRecord level = MakeLevel(5, {Box(eColorType::Red, 1)},
                                  {MakeLayer(1, eColorType::Blue,
                                             {MakeBar("Base", {0, 0},
                                                      {MakeScrew("t", eColorType::Green, {-1.4f, 0}),
                                                       MakeScrew("u", eColorType::Green, {1.4f, 0})})}),
                                   MakeLayer(4, eColorType::Yellow, {upright("Mid", -1.4f, "m")}),
                                   MakeLayer(6, eColorType::Pink, {upright("Top", -1.1f, "k")})});
    GameHarness g(GameHarness::WriteLevel(level, "buried_depth"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    EXPECT_EQ(g.Level()->GetMaxLayer(), 6);
    Screw* t = g.ScrewById("t");
    EXPECT_EQ(t->GetAllBlockBar().size(), 2u);
    EXPECT_EQ(t->GetTotalBarBlock(), 2);
    EXPECT_EQ(t->GetScrewLayerWithNewLogic(), 6 - 4 + 1);
    Screw* u = g.ScrewById("u");
    EXPECT_TRUE(u->GetAllBlockBar().empty());
    EXPECT_EQ(u->GetTotalBarBlock(), 0);
    EXPECT_EQ(u->GetScrewLayerWithNewLogic(), 0);
}

// A free screw roped to a covered one: the tap shakes both and moves neither; a shake runs once.
TEST(Blocking, TapOnAScrewWhosePartnerIsCoveredShakesBoth) {
    LevelRecord level = BlockLevel(BlockCase{"rope_refused", 3, 0.25f, true});
    ScrewRecord f1 = MakeScrew("f1", eColorType::Red, {-1.4f, 0});
    f1.link = "s";
    level.layers[0].bars.push_back(
        MakeBar("Free", {0, 5}, {f1, MakeScrew("f2", eColorType::Red, {1.4f, 0})}));
    GameHarness g(GameHarness::WriteLevel(level, "rope_refused"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* free = g.ScrewById("f1");
    Screw* covered = g.ScrewById("s");
    ASSERT_TRUE(covered->IsBlocked());
    ASSERT_FALSE(free->IsBlocked());
    const engine::Vec3 restFree = free->GetNode()->GetLocalPosition();
    const engine::Vec3 restCovered = covered->GetNode()->GetLocalPosition();

    g.TapScrew(free);
    EXPECT_TRUE(free->shaking);
    EXPECT_TRUE(covered->shaking);
    EXPECT_EQ(free->currentState, eScrewState::InBar);
    EXPECT_EQ(covered->currentState, eScrewState::InBar);
    EXPECT_EQ(g.Row()->GetFreeSlot(), g.Row()->slots[0].Get());

    const int running = g.World().GetTweens().ActiveCount();
    free->Shake();  // within 0.2 s of the first: no second shake
    EXPECT_EQ(g.World().GetTweens().ActiveCount(), running);

    g.StepSeconds(0.3);
    EXPECT_FALSE(free->shaking);
    EXPECT_FALSE(covered->shaking);
    EXPECT_EQ(free->GetNode()->GetLocalPosition(), restFree);
    EXPECT_EQ(covered->GetNode()->GetLocalPosition(), restCovered);
    EXPECT_EQ(free->currentState, eScrewState::InBar);
    EXPECT_EQ(covered->currentState, eScrewState::InBar);
}

}  // namespace
}  // namespace pinfall::test
