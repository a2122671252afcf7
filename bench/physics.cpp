// Cost of one frame of a board's physics (50 bars, 150 hinge pins, some released) and of one tap query.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

// 50 bars in a 10 x 5 grid on ten layers; bar i keeps 1 + i % 3 of its three pins, so some swing.
std::unique_ptr<engine::World> MakeBoard() {
    engine::WorldConfig cfg;
    cfg.assetsDir = PINFALL_ASSETS_DIR;
    auto world = std::make_unique<engine::World>(std::move(cfg));
    for (int i = 0; i < 50; ++i) {
        engine::Node* bar = world->CreateNode("bar");
        bar->SetLocalPosition({static_cast<float>(i % 10) * 5.0f, static_cast<float>(i / 10) * 3.0f, 0});
        // Bar i sits in column i % 10, so the five bars of one column share a layer and the ten
        // columns use layers 9 to 18.
        bar->SetLayer(9 + i % 10);
        bar->AddComponent<engine::Rigidbody2D>();
        auto* poly = bar->AddComponent<engine::PolygonCollider2D>();
        poly->SetPathCount(1);
        // The peak at (0, 1) makes the outline concave at x = -0.5 and x = 0.5, so one convex
        // Box2D polygon cannot hold it.
        poly->SetPath(0,
                      {{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {0.5f, 0.5f}, {0, 1}, {-0.5f, 0.5f}, {-2, 0.5f}});
        for (int k = 0; k < 3; ++k) {
            auto* pin = bar->AddComponent<engine::HingeJoint2D>();
            pin->SetAnchor({-1.5f + 1.5f * static_cast<float>(k), 0});
            // Bar 3 keeps only the pin at -1.5, bar 4 adds the one at 0, and bar 5 keeps all
            // three. Over the 50 bars, 99 of the 150 pins stay enabled.
            pin->SetEnabled(k <= i % 3);
        }
    }
    for (int a = 9; a < 19; ++a)
        for (int b = 9; b < 19; ++b) world->GetPhysics().IgnoreLayerCollision(a, b, a != b);
    world->StepFrames(5);
    return world;
}

void BM_PhysicsFrame(benchmark::State& state) {
    auto world = MakeBoard();
    // The world carries over from one iteration to the next, so the bars keep moving while the
    // clock runs.
    for (auto _ : state) world->Step(1.0 / 60.0);
    state.counters["bodies"] = world->GetPhysics().GetBodyCount();
    state.counters["joints"] = world->GetPhysics().GetJointCount();
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAll(benchmark::State& state) {
    auto world = MakeBoard();
    auto& physics = world->GetPhysics();
    size_t found = 0;
    for (auto _ : state) {
        // The circle is centred on the starting position of bar 12 (column 2, row 1). The mask has
        // bits 9 to 18 set, one for each layer the bars use.
        auto hits = physics.OverlapCircleAll({10, 3}, 0.5f, 0x7FE00u);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapCircleAll);

}  // namespace

BENCHMARK_MAIN();
