// A body's pose lands on its node whatever frame the node sits in: the node's world position and turn
// follow the body's step by step, and an angle the game sets afterwards wins over the turn the body
// handed over.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/B2Convert.h"

namespace physics_test {
namespace {

using engine::Node;

struct ParentFrame {
    const char* name;
    Vec3 position, euler, scale;
};

class WriteBackTest : public PhysicsFixture, public ::testing::WithParamInterface<ParentFrame> {};

// The body's angle and the node's world angle, as the same turn (degrees, -180..180].
float TurnGap(float a, float b) {
    return std::fabs(std::remainder(a - b, 360.0f));
}

TEST_P(WriteBackTest, TheNodeFollowsItsSwingingBody) {
    const ParentFrame& f = GetParam();
    Node* parent = world.CreateNode("parent");
    parent->SetLocalPosition(f.position);
    parent->SetLocalEulerAngles(f.euler);
    parent->SetLocalScale(f.scale);
    Node* bar = MakeShape("bar", Rect(4, 1), {}, false);
    bar->SetParent(parent, false);
    bar->SetLocalPosition({1, 2, 0.5f});
    bar->SetLocalEulerAngles({0, 0, 350});  // an authored angle past a half turn
    auto* body = bar->AddComponent<engine::Rigidbody2D>();
    const Vec3 start = bar->GetPosition();
    Pin(bar, {-1.5f, 0});
    float lastZ = bar->GetLocalEulerAngles().z, jump = 0;
    for (int i = 0; i < 90; ++i) {
        world.StepFrames(1);
        // The local angle stays continuous from the authored one: a swing, never a jump by a full turn.
        jump = std::max(jump, std::fabs(bar->GetLocalEulerAngles().z - lastZ));
        lastZ = bar->GetLocalEulerAngles().z;
        const Vec2 p = engine::FromB2(body->GetB2Body()->GetPosition());
        ASSERT_NEAR(bar->GetPosition().x, p.x, 1e-3f) << "frame " << i;
        ASSERT_NEAR(bar->GetPosition().y, p.y, 1e-3f) << "frame " << i;
        ASSERT_NEAR(bar->GetPosition().z, start.z, 1e-4f) << "frame " << i;
        ASSERT_LT(TurnGap(bar->GetWorldAngleZ(), body->GetB2Body()->GetAngle() * engine::kRad2Deg), 0.01f)
            << "frame " << i;
    }
    EXPECT_LT(jump, 30);
    // An angle set by the game is what the node shows, not the turn the body last handed over.
    body->SetBodyType(engine::BodyType2D::Kinematic);
    bar->SetLocalEulerAngles({0, 0, 90});
    const engine::Mat4 expected =
        parent->GetLocalToWorld() *
        engine::Mat4::TRS(bar->GetLocalPosition(), {0, 0, 90}, bar->GetLocalScale());
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(bar->GetLocalToWorld().m[k], expected.m[k], 1e-5f) << k;
}

INSTANTIATE_TEST_SUITE_P(Frames, WriteBackTest,
                         ::testing::Values(ParentFrame{"Plain", {}, {}, {1, 1, 1}},
                                           ParentFrame{"Moved", {3, -2, 4}, {}, {1, 1, 1}},
                                           ParentFrame{"Turned", {1, 1, 0}, {0, 0, 30}, {1, 1, 1}},
                                           ParentFrame{"Scaled", {}, {0, 0, 0}, {2, 2, 1}},
                                           ParentFrame{"TurnedAndScaled", {}, {0, 0, -45}, {1.5f, 1.5f, 1}},
                                           ParentFrame{"Mirrored", {}, {0, 0, 0}, {-1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
