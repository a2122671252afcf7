// What the engine's physics bridge costs on top of Box2D. The scene stands for a board being cleared:
// 64 bars (4 x 1 units, in an 8 x 8 grid whose neighbours overlap on different layers; ten layers, a bar
// collides only with bars of its own layer), pinned to the world by 159 hinges (bars 0-30 by three pins,
// the others by two), and one hinge released every 0.25 s, first pin of every bar, then the second, then
// the third, so bars hang, swing and at last fall. 2400 frames of 1/60 s (40 s) cover every release.
// The same scene runs through the engine (nodes, Rigidbody2D, PolygonCollider2D, HingeJoint2D, one
// World::Step per frame) and through bare Box2D (the same bodies, fixtures, filters and joints, one
// b2World::Step per frame), in turns; the figures are medians over the repeats. Both sides do exactly the
// same work: the bare side builds its bodies, joints and fixtures in the engine's order and filters
// contacts through the same layer matrix, so both end on the same sum of body positions (printed).
// Usage: bench_pinned_bars [--repeats N] [--short]   (--short: one repeat of 600 frames)
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBars = 64;
constexpr int kHinges = 159;
constexpr int kFramesPerRelease = 15;
constexpr float kDt = 1.0f / 60.0f;

struct Bar {
    float x, y;
    int layer;
    std::vector<float> pins;  // anchor x on the bar
};

std::vector<Bar> Layout() {
    std::vector<Bar> bars;
    int hinges = 0;
    for (int i = 0; i < kBars; ++i) {
        Bar b{static_cast<float>(i % 8) * 3.0f, static_cast<float>(i / 8) * 2.0f, 9 + i % 10, {}};
        b.pins =
            i < kHinges - 2 * kBars ? std::vector<float>{-1.5f, 0, 1.5f} : std::vector<float>{-1.5f, 1.5f};
        hinges += static_cast<int>(b.pins.size());
        bars.push_back(b);
    }
    return hinges == kHinges ? bars : std::vector<Bar>{};
}

// Release order: (bar, pin) pairs, first pins first.
std::vector<std::pair<int, int>> ReleaseOrder(const std::vector<Bar>& bars) {
    std::vector<std::pair<int, int>> out;
    for (int pin = 0; pin < 3; ++pin)
        for (int i = 0; i < kBars; ++i)
            if (pin < static_cast<int>(bars[static_cast<size_t>(i)].pins.size())) out.emplace_back(i, pin);
    return out;
}

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;
    double positionSum = 0;  // x + y of every bar at the end: equal on both sides when the work is
};

const std::vector<b2Vec2> kOutline{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};

// The engine's contact filter on bare fixtures: the layer sits in the fixture's user data.
class LayerFilter final : public b2ContactFilter {
public:
    std::array<uint32_t, 32> collides{};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto la = a->GetUserData().pointer, lb = b->GetUserData().pointer;
        return ((collides[la] >> lb) & 1u) != 0;
    }
};

Run RunEngine(const std::vector<Bar>& bars, int frames) {
    engine::World world(engine::WorldConfig{});
    std::vector<std::vector<engine::HingeJoint2D*>> pins;
    std::vector<engine::Node*> nodes;
    for (const Bar& b : bars) {
        engine::Node* n = world.CreateNode("bar");
        nodes.push_back(n);
        n->SetLocalPosition({b.x, b.y, 0});
        n->SetLayer(b.layer);
        n->AddComponent<engine::Rigidbody2D>();
        auto* poly = n->AddComponent<engine::PolygonCollider2D>();
        poly->SetPathCount(1);
        std::vector<engine::Vec2> path;
        for (const b2Vec2& v : kOutline) path.push_back({v.x, v.y});
        poly->SetPath(0, path);
        pins.emplace_back();
        for (float x : b.pins) {
            auto* h = n->AddComponent<engine::HingeJoint2D>();
            h->SetAnchor({x, 0});
            pins.back().push_back(h);
        }
    }
    for (int a = 9; a < 19; ++a)
        for (int c = 9; c < 19; ++c) world.GetPhysics().IgnoreLayerCollision(a, c, a != c);
    world.Step(kDt);  // bodies, fixtures and joints are built before the clock starts
    const auto order = ReleaseOrder(bars);
    const auto t0 = Clock::now();
    for (int f = 1; f <= frames; ++f) {
        if (f % kFramesPerRelease == 0 && f / kFramesPerRelease - 1 < static_cast<int>(order.size())) {
            const auto [bar, pin] = order[static_cast<size_t>(f / kFramesPerRelease - 1)];
            pins[static_cast<size_t>(bar)][static_cast<size_t>(pin)]->SetEnabled(false);
        }
        world.Step(kDt);
    }
    Run run{std::chrono::duration<double>(Clock::now() - t0).count(), 0};
    for (engine::Node* n : nodes)
        run.positionSum += static_cast<double>(n->GetPosition().x) + n->GetPosition().y;
    return run;
}

Run RunBare(const std::vector<Bar>& bars, int frames) {
    b2World world(b2Vec2(0.0f, -25.0f));
    LayerFilter filter;
    filter.collides.fill(0xFFFFFFFFu);
    for (int a = 9; a < 19; ++a)
        for (int c = 9; c < 19; ++c)
            if (a != c) filter.collides[static_cast<size_t>(a)] &= ~(1u << c);
    world.SetContactFilter(&filter);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<std::vector<b2Joint*>> pins;
    std::vector<b2Body*> bodies;
    // The engine makes each body and its hinges as the components arrive, and the fixtures on its first
    // step.
    for (const Bar& b : bars) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {b.x, b.y};
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        bodies.push_back(body);
        pins.emplace_back();
        for (float x : b.pins) {
            b2RevoluteJointDef jd;
            jd.bodyA = body;
            jd.bodyB = ground;
            jd.localAnchorA = {x, 0};
            jd.localAnchorB = {b.x + x, b.y};
            pins.back().push_back(world.CreateJoint(&jd));
        }
    }
    for (size_t i = 0; i < bars.size(); ++i) {
        b2PolygonShape shape;
        shape.Set(kOutline.data(), static_cast<int32>(kOutline.size()));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.userData.pointer = static_cast<uintptr_t>(bars[i].layer);
        bodies[i]->CreateFixture(&fd);
    }
    world.Step(kDt, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations);
    const auto order = ReleaseOrder(bars);
    const auto t0 = Clock::now();
    for (int f = 1; f <= frames; ++f) {
        if (f % kFramesPerRelease == 0 && f / kFramesPerRelease - 1 < static_cast<int>(order.size())) {
            const auto [bar, pin] = order[static_cast<size_t>(f / kFramesPerRelease - 1)];
            world.DestroyJoint(pins[static_cast<size_t>(bar)][static_cast<size_t>(pin)]);
        }
        world.Step(kDt, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations);
    }
    Run run{std::chrono::duration<double>(Clock::now() - t0).count(), 0};
    for (b2Body* b : bodies) run.positionSum += static_cast<double>(b->GetPosition().x) + b->GetPosition().y;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 7, frames = 2400;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--short")) {
            repeats = 1;
            frames = 600;
        } else if (!std::strcmp(argv[i], "--repeats") && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--repeats N] [--short]\n", argv[0]);
            return 2;
        }
    }
    const std::vector<Bar> bars = Layout();
    if (bars.empty()) return 1;
    std::vector<double> engineUs, bareUs, ratios;
    double engineSum = 0, bareSum = 0;
    for (int r = 0; r < repeats; ++r) {
        const Run er = RunEngine(bars, frames), br = RunBare(bars, frames);
        engineSum = er.positionSum;
        bareSum = br.positionSum;
        const double e = er.seconds / frames * 1e6;
        const double b = br.seconds / frames * 1e6;
        engineUs.push_back(e);
        bareUs.push_back(b);
        ratios.push_back(e / b);
    }
    std::printf("pinned bars: %d bars, %d hinges, %d frames, %d repeats\n", kBars, kHinges, frames, repeats);
    std::printf("engine_us_per_step %.2f\nbox2d_us_per_step %.2f\nratio %.3f\n", Median(engineUs),
                Median(bareUs), Median(ratios));
    std::printf("engine_position_sum %.6f\nbox2d_position_sum %.6f\nsame_work %s\n", engineSum, bareSum,
                engineSum == bareSum ? "yes" : "no");
    return 0;
}
