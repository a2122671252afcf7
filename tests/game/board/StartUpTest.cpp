// Level start-up (what takes part, rope links, one blocker per screw) and repeatable headless play.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/component/GameColorConfig.h"
#include "game/component/bar/Bar.h"
#include "game/component/bar/BarData.h"
#include "game/component/bar/BarHole.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/rope/Rope.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/config/LayerMaskManager.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LevelManager.h"
#include "game/templates/GameplayTemplates.h"
#include "game/ui/UIIngame.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nConfig::LayerMaskManager;
using nGame::nGameComponent::nBar::Bar;
using Screw = GameHarness::Screw;

// Gives the first bar whose node has this name, or null when none does, so callers assert the
// result before using it.
Bar* BarNamed(GameHarness& g, const std::string& name) {
    for (Bar* b : g.World().FindObjectsOfType<Bar>())
        if (b->GetNode()->GetName() == name) return b;
    return nullptr;
}

// Asks the physics world, not the bar, whether the bar can be found under a layer mask. The circle
// is small and sits on the bar's centre, and hits on other nodes are passed over, so the answer is
// about this bar's own collider and physics layer.
bool Finds(GameHarness& g, Bar* bar, uint32_t mask) {
    const engine::Vec3 p = bar->GetNode()->GetPosition();
    for (auto* col : g.World().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.1f, mask))
        if (col->GetNode() == bar->GetNode()) return true;
    return false;
}

// Switches objects off at three depths, a screw, a whole bar and a whole layer, and expects the
// level to collect just what is left: one layer, one bar and the screw a1.
TEST(StartUp, InactiveObjectsTakeNoPart) {
    LevelRecord level = PairedLevel(
        5, {Box(eColorType::Red, 2)},
        {{"a1", eColorType::Red}, {"a2", eColorType::Red}, {"b1", eColorType::Red}, {"b2", eColorType::Red}});
    // The helper puts two screws on each bar in the order given, so bar 0 holds a1 and a2 and bar
    // 1 holds b1 and b2.
    level.layers[0].bars[0].screws[1].active = false;  // a2
    level.layers[0].bars[1].active = false;            // b1, b2
    LayerRecord hidden = MakeLayer(2, eColorType::Green,
                                   {MakeBar("Hidden", {0, -4}, {MakeScrew("h1", eColorType::Red, {0, 0})})});
    hidden.active = false;
    level.layers.push_back(hidden);
    GameHarness g(GameHarness::WriteLevel(level, "inactive"));
    ASSERT_TRUE(g.Started());
    auto* lv = g.Level();
    EXPECT_EQ(lv->gameLayers.size(), 1u);
    EXPECT_EQ(lv->bars.size(), 1u);
    ASSERT_EQ(lv->screws.size(), 1u);
    EXPECT_EQ(lv->GetScrew()[0], g.ScrewById("a1"));
    // Passing true brings in the inactive bars too. The live bar has one hole and not two, because
    // the inactive a2 gets none; the other bars have no holes at all.
    for (Bar* bar : g.World().FindObjectsOfType<Bar>(true)) {
        const bool live = bar->GetNode()->IsActiveInHierarchy();
        EXPECT_EQ(bar->_holeHolder->GetChildCount(), live ? 1u : 0u) << bar->GetNode()->GetName();
    }
    // A screw that takes no part must not be tied to a hole either, whether it is off itself or
    // through its bar or layer.
    for (Screw* s : g.World().FindObjectsOfType<Screw>(true))
        if (s != g.ScrewById("a1")) {
            EXPECT_FALSE(s->_barHole) << s->GetNode()->GetName();
        }
}

TEST(StartUp, RopeAuthoredOnOneScrewLinksBothWays) {
    GameHarness g(GameHarness::Fixture("rope_pair"));
    ASSERT_TRUE(g.Started());
    Screw* a = g.ScrewById("r1");
    Screw* b = g.ScrewById("r3");
    EXPECT_EQ(a->linkScrew.Get(), b);
    EXPECT_EQ(b->linkScrew.Get(), a);
    EXPECT_FALSE(g.ScrewById("r2")->linkScrew);
    // The links above hold without the rope's visual, so the object count is checked only where
    // its prefab is available. One rope serves the pair, not one for each end.
    if (g.World().GetResources().Exists("GameplayComponents/Rope")) {
        EXPECT_EQ(g.World().FindObjectsOfType<nGame::nGameComponent::nRope::Rope>(true).size(), 1u);
    }
}

TEST(StartUp, IceAndShutterOnOneScrewTakesTheIcePathOnly) {
    LevelRecord level =
        PairedLevel(5, {Box(eColorType::Red, 2)}, {{"both", eColorType::Red}, {"plain", eColorType::Red}});
    auto& rec = level.layers[0].bars[0].screws[0];
    rec.isIce = true;
    rec.isShutter = true;
    // Reads the log from its very beginning, because the lines of interest are written during
    // start-up, before the test gets control.
    const size_t mark = 0;
    GameHarness g(GameHarness::WriteLevel(level, "ice_shutter"));
    ASSERT_TRUE(g.Started());
    Screw* s = g.ScrewById("both");
    EXPECT_TRUE(s->isIce);
    EXPECT_TRUE(s->isShutter);  // the flag stays, only its visual is skipped
    EXPECT_FALSE(s->isShutterOpening);
    EXPECT_FALSE(s->goShutter);
    for (const auto& line : g.LogSince(mark)) EXPECT_EQ(line.find("ShutterBody"), std::string::npos) << line;
    if (g.World().GetResources().Exists("GameplayComponents/IceBody")) {
        EXPECT_TRUE(s->goIce);
    }
    // Ice with a shutter is tappable exactly while the shutter is open: closed now, so the tap is refused.
    g.TapScrew(s);
    EXPECT_EQ(s->currentState, nGame::eScrewState::InBar);
}

// A red layer and a green layer, one bar each, far apart.
TEST(StartUp, BarsTakeTheirLayersTintOwnMaterialAndPhysicsLayer) {
    // The two layers differ in colour so that the tint, material and physics layer of one bar can
    // be told from those of the other.
    LevelRecord level = MakeLevel(5, {Box(eColorType::Red, 4)},
                                  {MakeLayer(1, eColorType::Red,
                                             {MakeBar("RedBar", {0, 3},
                                                      {MakeScrew("a", eColorType::Red, {-1.4f, 0}),
                                                       MakeScrew("b", eColorType::Red, {1.4f, 0})})}),
                                   MakeLayer(2, eColorType::Green,
                                             {MakeBar("GreenBar", {0, -3},
                                                      {MakeScrew("c", eColorType::Red, {-1.4f, 0}),
                                                       MakeScrew("d", eColorType::Red, {1.4f, 0})})})});
    GameHarness g(GameHarness::WriteLevel(level, "bar_setup"));
    ASSERT_TRUE(g.Started());
    Bar* red = BarNamed(g, "RedBar");
    Bar* green = BarNamed(g, "GreenBar");
    ASSERT_TRUE(red && green);

    EXPECT_EQ(red->barColor, eColorType::Red);
    // The physics layer follows the colour: green gets 9, which the BAR0 mask finds, and red gets
    // 14, five further on, which the BAR5 mask finds. Both queries for red by its own and by the
    // common mask must hit, while BAR0 must miss it.
    EXPECT_EQ(red->GetNode()->GetLayer(), 14);
    EXPECT_EQ(green->GetNode()->GetLayer(), 9);
    EXPECT_TRUE(Finds(g, red, LayerMaskManager::ALLBAR_LAYER_MASK));
    EXPECT_TRUE(Finds(g, red, LayerMaskManager::BAR5_LAYER_MASK));
    EXPECT_FALSE(Finds(g, red, LayerMaskManager::BAR0_LAYER_MASK));
    EXPECT_TRUE(Finds(g, green, LayerMaskManager::BAR0_LAYER_MASK));

    for (Bar* bar : {red, green}) {
        const auto* cfg = nGame::nGameComponent::GameColorConfig::GetConfig(g.World(), bar->barColor);
        ASSERT_NE(cfg, nullptr);
        // The panel must be fully opaque for the next check to mean anything: only then does an
        // alpha of 0.7 on the bar show that the value was replaced and not copied.
        ASSERT_EQ(cfg->colorPanel.a, 1.0f);  // the panel's own alpha is ignored
        const engine::Color tint{cfg->colorPanel.r, cfg->colorPanel.g, cfg->colorPanel.b, 0.7f};
        EXPECT_EQ(bar->_renderer->color, tint);
        auto m = bar->_renderer->GetSharedMaterial();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m, bar->_material);  // its own copy of the shared authored material
        EXPECT_EQ(m->color, tint);
        EXPECT_EQ(bar->_shadow->sprite, bar->_renderer->sprite);
        EXPECT_NE(bar->_shadow->color, tint);  // the shadow keeps its own tint
    }
    // Both bars start from the same authored material. Writing a tint into that one would recolour
    // every bar using it, which is why each must end up with a separate material and colour.
    EXPECT_EQ(red->_material, green->_material);
    EXPECT_NE(red->_renderer->GetSharedMaterial(), green->_renderer->GetSharedMaterial());
    EXPECT_NE(red->_renderer->GetSharedMaterial()->color, green->_renderer->GetSharedMaterial()->color);
}

TEST(StartUp, BarColliderTakesExactlyTheSpritesShapes) {
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    Bar* bar = g.ScrewById("s1")->_bar.Get();
    ASSERT_NE(bar, nullptr);
    engine::Sprite two;
    two.name = "test/two_shapes";
    // One rectangle and one triangle, so that the number of paths, their order and their differing
    // point counts can all be compared.
    two.physicsShapes = {{{-1, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-1, 0.5f}},
                         {{0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}}};
    const engine::Sprite* sprite = g.World().GetSprites().Register(two);
    // Fills the collider with five placeholder paths first. The sprite has two shapes, so a
    // refresh that overwrote paths 0 and 1 without lowering the count would leave three stale ones
    // behind.
    bar->_collider2D->SetPathCount(5);
    for (int i = 0; i < 5; ++i) bar->_collider2D->SetPath(i, {{0, 0}, {1, 0}, {1, 1}});
    bar->_barData->barShape = sprite;
    // The sprite is assigned by hand here, so the renderer, mask and collider follow only once
    // this call passes it on.
    bar->_barData->UpdateDataToBar();
    EXPECT_EQ(bar->_renderer->sprite, sprite);
    EXPECT_EQ(bar->_mask->sprite, sprite);
    ASSERT_EQ(bar->_collider2D->GetPathCount(), 2);
    EXPECT_EQ(bar->_collider2D->GetPath(0), two.physicsShapes[0]);
    EXPECT_EQ(bar->_collider2D->GetPath(1), two.physicsShapes[1]);
}

// Each controller class has its own slot; a second instance in the scene removes itself.
TEST(StartUp, SecondControllerOfAClassRemovesItselfAndLeavesTheFirstRegistered) {
    using nGame::nController::BoxesParent;
    using nGame::nController::GameLogic;
    using nGame::nController::HoleSlotParent;
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    HoleSlotParent* row = HoleSlotParent::gInstance(g.World());
    BoxesParent* queue = BoxesParent::gInstance(g.World());
    ASSERT_TRUE(row && queue && GameLogic::gInstance(g.World()));
    // Remembered so that the end of the test can show the duplicate did not add slots to the first
    // row.
    const size_t slots = row->slots.size();

    auto dup = engine::Node::Create("HoleSlotParent 2");
    dup->AddComponent<HoleSlotParent>();
    // The weak handle turns empty when the node is destroyed, which lets the test see the removal
    // without touching a dead object.
    engine::Weak<engine::Node> dupNode(g.World().Adopt(std::move(dup)));
    // Gives the adopted node frames in which to start, notice the registered instance and be
    // removed.
    g.Step(2);
    EXPECT_FALSE(dupNode);
    EXPECT_EQ(HoleSlotParent::gInstance(g.World()), row);
    EXPECT_EQ(BoxesParent::gInstance(g.World()), queue);
    EXPECT_EQ(row->slots.size(), slots);
}

// Follows a level change frame by frame. The number and the HUD text change within the SelectLevel
// call, the new level is registered after one frame, and the row and box queue are checked after a
// second one.
TEST(StartUp, SelectLevelParksTheLiveLevelAndRebuildsRowAndQueue) {
    using nGame::nController::LevelManager;
    GameHarness g(GameHarness::WriteLevel(
        PairedLevel(4, {Box(eColorType::Red, 2)}, {{"r", eColorType::Red}, {"g", eColorType::Green}}),
        "select_level"));
    ASSERT_TRUE(g.Started());
    // This plain pointer stays usable after the change because the old level is switched off, not
    // destroyed.
    auto* old = g.Level();
    // One screw in the box, one in the row first.
    engine::Weak<Screw> inBox(g.ScrewById("r")), inRow(g.ScrewById("g"));
    g.TapScrew(inBox.Get());
    g.TapScrew(inRow.Get());
    ASSERT_EQ(inRow->currentState, nGame::eScrewState::InHole);
    g.Step(2);

    ASSERT_NE(LevelManager::Instance(g.World()), nullptr);
    EXPECT_EQ(LevelManager::Instance(g.World())->shownLevel, 1);  // nothing completed yet: level 1
    LevelManager::Instance(g.World())->SelectLevel(3);
    EXPECT_EQ(nGame::GetShownLevel(g.World()), 3);  // what the HUD and the JSON line report
    EXPECT_EQ(nGame::nUI::UIIngame::Instance(g.World())->txtLevel->text, "LEVEL 3");
    EXPECT_FALSE(old->GetNode()->IsActiveSelf());
    EXPECT_EQ(nGame::nGameComponent::nLevel::Level::gInstance(g.World()),
              old);  // the new one starts on its first frame
    g.Step(1);
    auto* now = nGame::nGameComponent::nLevel::Level::gInstance(g.World());
    ASSERT_NE(now, old);
    EXPECT_EQ(LevelManager::Instance(g.World())->currentLevel.Get(), now);
    EXPECT_TRUE(g.World().FindObjectsOfType<nGame::nGameComponent::nLevel::Level>(true).size() >=
                2);  // not destroyed
    g.Step(1);
    // The old level survives but these two screws do not: they had left their bars, so they go
    // with the slots that held them. The weak handles show it by becoming empty.
    EXPECT_FALSE(inBox);  // they sat in slots of the old row and box
    EXPECT_FALSE(inRow);
    auto& row = *g.Row();
    // Everything is compared with the new level's own data, so the row length and the first box's
    // colour must come from it and not from what was on the board before.
    EXPECT_EQ(static_cast<int>(row.slots.size()), now->slotCount);
    for (auto& slot : row.slots) EXPECT_TRUE(slot->IsEmpty());
    auto* box = g.Queue()->GetCurrentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ScrewId, now->_boxDatas[0].screwId);
    for (auto& slot : box->slots) EXPECT_TRUE(slot->IsEmpty());
    for (Screw* s : now->GetScrew()) EXPECT_EQ(s->currentState, nGame::eScrewState::InBar);
}

// Changes level while the queue is busy, to show that timed steps begun for the old boxes do not
// reach the new ones.
TEST(StartUp, ALevelJumpDuringABoxChangeLeavesTheNewQueueAtRestAndWinnable) {
    using nGame::nController::LevelManager;
    GameHarness g(GameHarness::WriteLevel(PairedLevel(4, {Box(eColorType::Red, 1), Box(eColorType::Blue, 1)},
                                                      {{"r", eColorType::Red}, {"b", eColorType::Blue}}),
                                          "jump_mid_change"));
    ASSERT_TRUE(g.Started());
    g.TapScrew(g.ScrewById("r"));
    ASSERT_TRUE(g.StepUntil([&] { return g.Queue()->GetCurrentBox()->isFullBox; }));
    // Ten frames falls inside the 0.65 s closing time, which is 39 frames, so the slide to the
    // next box is still to come when the level is replaced.
    g.Step(10);
    ASSERT_TRUE(g.Queue()->isBoxMoving);
    LevelManager::Instance(g.World())->SelectLevel(3);
    // Closing and slide together take 78 frames, of which 10 have passed, so 120 more would cover
    // the whole of the old change had it kept running.
    g.Step(120);  // well past the old change's slide
    auto& q = *g.Queue();
    ASSERT_NE(q.GetCurrentBox(), nullptr);
    EXPECT_EQ(q.GetCurrentBox()->ScrewId, static_cast<int>(eColorType::Red));
    // At rest the current box stands at 0 and the next one at the waiting place. An unfinished or
    // repeated slide would leave either of them elsewhere.
    EXPECT_EQ(q.GetCurrentBox()->GetNode()->GetLocalPosition().x, 0.0f);
    ASSERT_NE(q.GetNextBox(), nullptr);
    EXPECT_EQ(q.GetNextBox()->GetNode()->GetLocalPosition().x, nGame::nController::BoxesParent::preparePos);
    EXPECT_FALSE(q.isBoxMoving);
    EXPECT_EQ(g.CountLog("Out Of Box"), 0);
    // Positions alone do not prove the queue works, so a bot plays the level through to a win.
    EXPECT_EQ(g.RunBot("greedy", 30), nGame::PlayResult::Win);
}

// One pairing of a level fixture and a bot. Both strings also become part of the test's name, so
// they may hold only letters, digits and underscores.
struct RunCase {
    const char* fixture;
    const char* bot;
};

class Determinism : public ::testing::TestWithParam<RunCase> {};

// Plays the same case twice from the same seed and compares the result and the full transcript.
// Any dependence on wall-clock time, addresses or state left over from the first run would show up
// as differing lines.
TEST_P(Determinism, SameLevelSeedAndBotGiveTheSameLog) {
    std::vector<std::string> runs[2];
    nGame::PlayResult results[2];
    for (int i = 0; i < 2; ++i) {
        // A new harness for each pass, so the second run starts from a fresh world; the results
        // are kept outside the loop because the harness ends with the pass.
        GameHarness g(GameHarness::Fixture(GetParam().fixture), 1234);
        ASSERT_TRUE(g.Started());
        results[i] = g.RunBot(GetParam().bot, 60);
        // Runs on for 30 frames after the bot is done, so that what happens just after the end of
        // play is compared as well.
        g.Step(30);
        runs[i] = g.Transcript();
    }
    // Checked apart from equality, since two runs that both ended without a result would also
    // match.
    EXPECT_NE(results[0], nGame::PlayResult::None);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(runs[0], runs[1]);
}

INSTANTIATE_TEST_SUITE_P(Board, Determinism,
                         ::testing::Values(RunCase{"blockers", "greedy"}, RunCase{"blockers", "random"},
                                           RunCase{"two_layers", "random"}),
                         [](const auto& info) {
                             // Builds names such as blockers_greedy. They have to be unique within
                             // the suite, which is why the bot is included: blockers appears
                             // twice.
                             return std::string(info.param.fixture) + "_" + info.param.bot;
                         });

}  // namespace
}  // namespace pinfall::test
