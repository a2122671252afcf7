/*
 * Hangs bars on hinge and fixed joints, steps the world and checks where the bars end up. Most
 * tests compare the bar's anchor, taken to world space, with the point it should be held at, and
 * use the bar's angle to tell swinging from holding. Others change a joint, its connected body or
 * the order of set-up and check at once or after a step whether the joint is built. Joint and body
 * counts show whether anything was left behind in the physics world.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint2D.h"

namespace physics_test {
namespace {

using engine::Node;

class JointTest : public PhysicsFixture {
protected:
    static Vec2 Pos(const Node* n) { return n->GetPosition().XY(); }
    // Takes a point given in the node's own space to the world, so an anchor can be followed while
    // the bar turns.
    static Vec2 WorldOf(const Node* n, Vec2 local) { return n->TransformPoint(Vec3(local)).XY(); }
};

TEST_F(JointTest, TwoPinsHoldTheBarStill) {
    Node* bar = MakeBar();
    // The bar reaches from x = -2 to 2, so both pins sit half a unit in from its ends.
    Pin(bar, {-1.5f, 0});
    Pin(bar, {1.5f, 0});
    world.StepFrames(120);
    EXPECT_NEAR(Pos(bar).x, 0, 0.01f);
    EXPECT_NEAR(Pos(bar).y, 0, 0.01f);
    EXPECT_NEAR(bar->GetWorldAngleZ(), 0, 0.5f);
}

TEST_F(JointTest, OnePinSwingsAboutItsAnchor) {
    Node* bar = MakeBar();
    Pin(bar, {-1.5f, 0});
    float maxDrift = 0;
    for (int i = 0; i < 120; ++i) {
        world.StepFrames(1);
        // The bar starts unturned at the origin, so its local anchor and the world point it is
        // pinned to have the same numbers. Taking the largest distance over all frames catches a
        // slip that the last frame alone would hide.
        maxDrift = std::max(maxDrift, Vec2::Distance(WorldOf(bar, {-1.5f, 0}), {-1.5f, 0}));
    }
    EXPECT_LT(maxDrift, 0.02f);
    EXPECT_GT(std::fabs(bar->GetWorldAngleZ()), 10.0f);
}

TEST_F(JointTest, UnpinnedBarFalls) {
    Node* bar = MakeBar();
    // The joint exists but is switched off, so this also shows that a disabled joint holds
    // nothing.
    Pin(bar, {-1.5f, 0})->SetEnabled(false);
    world.StepFrames(30);
    EXPECT_LT(Pos(bar).y, -1.0f);
    EXPECT_NEAR(Pos(bar).x, 0, 1e-4f);
}

TEST_F(JointTest, ReleasingPinsOneByOneSwingsThenDrops) {
    Node* bar = MakeBar();
    auto* left = Pin(bar, {-1.5f, 0});
    auto* right = Pin(bar, {1.5f, 0});
    world.StepFrames(30);
    ASSERT_TRUE(left->IsBuilt() && right->IsBuilt());

    right->SetEnabled(false);
    // Disabling takes the joint down at once, with no step in between.
    EXPECT_FALSE(right->IsBuilt());
    world.StepFrames(30);
    EXPECT_GT(std::fabs(bar->GetWorldAngleZ()), 10.0f);
    EXPECT_LT(Vec2::Distance(WorldOf(bar, {-1.5f, 0}), {-1.5f, 0}), 0.02f);

    left->SetEnabled(false);
    // The bar has already swung by now, so the fall is measured from its height at release and not
    // from zero.
    const float y = Pos(bar).y;
    world.StepFrames(30);
    EXPECT_LT(Pos(bar).y, y - 1.0f);
    EXPECT_EQ(Physics().GetJointCount(), 0);
}

TEST_F(JointTest, PinsMadeWhileKinematicHoldOnceDynamic) {
    // The game's order: joint added disabled, enabled while the bar is kinematic, bar made dynamic later.
    Node* bar = MakeShape("bar", Rect(4, 1), {3, 2, 0.5f}, false);
    auto* hinge = Pin(bar, {-1.5f, 0});
    hinge->SetEnabled(false);
    auto* body = bar->AddComponent<engine::Rigidbody2D>();
    body->SetKinematic(true);
    hinge->SetEnabled(true);
    world.StepFrames(10);
    EXPECT_EQ(Pos(bar), Vec2(3, 2));
    // The bar stands at (3, 2) unturned, so its anchor at -1.5 lies at (1.5, 2) in the world.
    EXPECT_EQ(hinge->GetConnectedAnchor(), Vec2(1.5f, 2));

    body->SetKinematic(false);
    world.StepFrames(60);
    EXPECT_LT(Vec2::Distance(WorldOf(bar, {-1.5f, 0}), {1.5f, 2}), 0.02f);
    EXPECT_GT(std::fabs(bar->GetWorldAngleZ()), 10.0f);
    EXPECT_FLOAT_EQ(bar->GetPosition().z, 0.5f);  // depth is the node's, physics never writes it
}

TEST_F(JointTest, ConnectedBodyCarriesTheBarUntilClearedToTheWorld) {
    Node* carrier = world.CreateNode("carrier");
    carrier->SetLocalPosition({-1.5f, 0, 0});
    carrier->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
    Node* bar = MakeBar();
    auto* hinge = bar->AddComponent<engine::HingeJoint2D>();
    // The joint is off while its anchor and connected body are set, and is enabled once both are
    // in place.
    hinge->SetEnabled(false);
    hinge->SetAnchor({-1.5f, 0});
    hinge->SetConnectedBody(carrier->GetComponent<engine::Rigidbody2D>());
    hinge->SetEnabled(true);
    EXPECT_EQ(hinge->GetConnectedAnchor(), Vec2(0, 0));  // the anchor, seen from the carrier

    // Kinematic bodies moved by code are teleported; the bar hangs from the carrier's new place.
    carrier->SetLocalPosition({5, 0, 0});
    world.StepFrames(90);
    EXPECT_LT(Vec2::Distance(WorldOf(bar, {-1.5f, 0}), {5, 0}), 0.05f);

    hinge->SetConnectedBody(nullptr);
    EXPECT_TRUE(hinge->IsBuilt());
    // The world point is read from the joint, since the bar was still moving when it was let go.
    // The carrier then jumps 10 units away; a bar still tied to it would leave this point.
    const Vec2 pinned = hinge->GetConnectedAnchor();
    carrier->SetLocalPosition({-5, 0, 0});
    world.StepFrames(60);
    EXPECT_LT(Vec2::Distance(WorldOf(bar, {-1.5f, 0}), pinned), 0.02f);
}

TEST_F(JointTest, JointComponentBeforeTheBodyStillBuilds) {
    Node* n = world.CreateNode("bar");
    // The node has no body yet, so the joint has nothing to hold at this moment.
    n->AddComponent<engine::HingeJoint2D>()->SetAnchor({-1.5f, 0});
    auto* poly = n->AddComponent<engine::PolygonCollider2D>();
    poly->SetPathCount(1);
    poly->SetPath(0, Rect(4, 1));
    n->AddComponent<engine::Rigidbody2D>();
    // Checked before any step: adding the body is enough to get the waiting joint built.
    EXPECT_TRUE(n->GetComponent<engine::HingeJoint2D>()->IsBuilt());
    world.StepFrames(60);
    EXPECT_LT(Vec2::Distance(WorldOf(n, {-1.5f, 0}), {-1.5f, 0}), 0.02f);
}

TEST_F(JointTest, FixedJointHoldsAngleToo) {
    Node* bar = MakeBar();
    // One anchor, placed as in the single hinge test, where the bar turns by more than 10 degrees;
    // here the angle must stay within 1.
    bar->AddComponent<engine::FixedJoint2D>()->SetAnchor({-1.5f, 0});
    world.StepFrames(120);
    EXPECT_NEAR(bar->GetWorldAngleZ(), 0, 1.0f);
    EXPECT_NEAR(Pos(bar).y, 0, 0.05f);
}

TEST_F(JointTest, DestroyingEitherEndLeavesNoDanglingJoint) {
    Node* carrier = world.CreateNode("carrier");
    carrier->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
    Node* bar = MakeBar();
    auto* hinge = Pin(bar, {-1.5f, 0});
    hinge->SetConnectedBody(carrier->GetComponent<engine::Rigidbody2D>());
    // It spans x = 18 to 22, far from the first bar, so the two cannot touch.
    Node* other = MakeShape("other", Rect(4, 1), {20, 0, 0}, true);
    Pin(other, {1, 0});
    // Moving the hinge from the world to the carrier replaced its joint and did not add one: two
    // components, two joints.
    ASSERT_EQ(Physics().GetJointCount(), 2);

    world.Destroy(carrier);
    // A destroyed node is checked only after a step has run.
    world.StepFrames(1);
    EXPECT_FALSE(hinge->IsBuilt());
    EXPECT_EQ(hinge->GetConnectedBody(), nullptr);
    EXPECT_EQ(Physics().GetJointCount(), 1);
    world.StepFrames(5);  // the orphaned joint stays down instead of re-pinning to the world
    EXPECT_FALSE(hinge->IsBuilt());

    world.Destroy(other);
    world.StepFrames(1);
    EXPECT_EQ(Physics().GetJointCount(), 0);
    EXPECT_EQ(Physics().OverlapPoint({20, 0}), nullptr);
    // Counted once the carrier and the other bar are gone, so the difference of one belongs to
    // this bar alone.
    const int bodies = Physics().GetBodyCount();
    world.Destroy(bar);
    world.StepFrames(1);
    EXPECT_EQ(Physics().GetBodyCount(), bodies - 1);
}

}  // namespace
}  // namespace physics_test
