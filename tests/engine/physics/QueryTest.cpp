/*
 * Places colliders at known spots and checks what the point, circle and sweep queries report about
 * them. Some tests fix the geometry to within a few hundredths of a unit, others the order of
 * results and the effect of layers, enabling and parenting. Several queries follow a change with
 * no step in between, because moved or switched colliders must answer correctly at once. The last
 * test steps the world to see that layers also govern collisions.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Node;

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, LayerMasksSelectColliders) {
    Node* bar = MakeShape("red bar", Rect(4, 1));
    bar->SetLayer(14);  // set after the collider exists, as the game does
    const struct {
        uint32_t mask;
        bool found;
    } cases[] = {{0x7FE00u, true}, {1u << 14, true}, {1u << 20, false}, {0u, false}};
    // The first mask has bits 9 to 18 set, so it includes layer 14; bit 20 alone does not, and an
    // empty mask matches nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Physics().OverlapCircleAll({0, 0}, 0.3f, c.mask).size(), c.found ? 1u : 0u);
        EXPECT_EQ(Found({0, 0}, c.mask), c.found);
    }
    bar->SetLayer(20);
    EXPECT_TRUE(Found({0, 0}, 1u << 20));
    EXPECT_FALSE(Found({0, 0}, 1u << 14));
}

TEST_F(QueryTest, CircleOverlapIsExactNotBoxes) {
    MakeShape("box", Rect(4, 1));  // edges at x = +-2, y = +-0.5
    MakeShape("tilted", Rect(1, 1), {10, 0, 0})->SetLocalEulerAngles({0, 0, 45});  // corner at x = 10.707
    world.CreateNode("disc")->AddComponent<engine::CircleCollider2D>()->GetNode()->SetLocalPosition(
        {20, 0, 0});
    // The radius is 0.3 throughout. From the corner (2, 0.5) to (2.2, 0.7) is 0.28, a hit; to
    // (2.25, 0.75) it is 0.35, a miss, although the circle's bounding box overlaps the box. The
    // diamond's edge is likewise 0.35 from (10.6, 0.6).
    const struct {
        const char* what;
        Vec2 centre;
        bool overlaps;
    } cases[] = {
        {"0.25 from the edge", {2.25f, 0}, true},
        {"0.35 from the edge", {2.35f, 0}, false},
        {"0.28 from the corner", {2.2f, 0.7f}, true},
        {"0.35 from the corner, inside its box", {2.25f, 0.75f}, false},
        {"centre inside", {0, 0}, true},
        {"beside the diamond's corner", {10.95f, 0}, true},
        {"in the diamond's box but off its edge", {10.6f, 0.6f}, false},
        {"0.25 from the disc", {20.75f, 0}, true},
        {"0.35 from the disc", {20.85f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three shapes stand about 10 units apart, so one circle can meet one of them at most.
        EXPECT_EQ(Physics().OverlapCircleAll(c.centre, 0.3f, ~0u).size(), c.overlaps ? 1u : 0u);
    }
}

TEST_F(QueryTest, ResultsComeInCreationOrderOncePerCollider) {
    // Created right to left; an L made of several fixtures must still be reported once.
    Node* c = MakeShape("c", Rect(1, 1, {1, 0}));
    Node* b = MakeShape("b", {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
    Node* a = MakeShape("a", Rect(1, 1, {-1, 0}));
    // Makes sure the L really has several shapes; with a single one the once-per-collider check
    // would prove nothing.
    ASSERT_GT(b->GetComponent<Collider2D>()->GetShapeCount(), 1);
    const auto expectOrder = [&](const std::vector<Collider2D*>& got) {
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0]->GetNode(), c);
        EXPECT_EQ(got[1]->GetNode(), b);
        EXPECT_EQ(got[2]->GetNode(), a);
    };
    expectOrder(Physics().OverlapCircleAll({0, 0}, 1.0f, ~0u));
    std::vector<Collider2D*> fromCast;
    // A sweep with no direction stays where it is, so it has to find what the overlap query found,
    // each at distance 0.
    for (const auto& hit : Physics().CircleCastAll({0, 0}, 1.0f, {}, 1.0f, ~0u)) {
        EXPECT_EQ(hit.distance, 0.0f);
        fromCast.push_back(hit.collider);
    }
    expectOrder(fromCast);
    EXPECT_EQ(Physics().OverlapPoint({0.8f, -0.2f}, ~0u)->GetNode(), c);  // c and b both cover it; c is older
}

TEST_F(QueryTest, MovingAStaticColliderMovesItsShapeAtOnce) {
    Node* n = MakeShape("plate", Rect(1, 1));
    EXPECT_TRUE(Found({0, 0}));
    n->SetLocalPosition({5, 0, 0});
    // No step has run since the move; the old place must be free and the new one taken already.
    EXPECT_FALSE(Found({0, 0}));
    EXPECT_TRUE(Found({5, 0}));
    n->SetLocalScale({3, 1, 1});
    // Three times as wide, the plate spans x = 3.5 to 6.5.
    EXPECT_TRUE(Found({6.4f, 0}));
    n->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(Found({6.4f, 0}));
    // The quarter turn puts the long side upright, from y = -1.5 to 1.5, and leaves x = 4.5 to
    // 5.5.
    EXPECT_TRUE(Found({5, 1.4f}));
    EXPECT_EQ(n->GetComponent<Collider2D>()->GetAttachedRigidbody(), nullptr);
}

TEST_F(QueryTest, DisabledAndInactiveAreNeverReported) {
    Node* n = MakeShape("plate", Rect(1, 1));
    auto* col = n->GetComponent<Collider2D>();
    col->SetTrigger(true);  // triggers still answer queries
    EXPECT_TRUE(Found({0, 0}));
    col->SetEnabled(false);
    EXPECT_FALSE(Found({0, 0}));
    col->SetEnabled(true);
    EXPECT_TRUE(Found({0, 0}));
    n->SetActive(false);
    EXPECT_TRUE(Physics().OverlapCircleAll({0, 0}, 1, ~0u).empty());
    n->SetActive(true);
    EXPECT_TRUE(Found({0, 0}));
    world.Destroy(n);
    world.StepFrames(1);
    EXPECT_FALSE(Found({0, 0}));
    // The static body made for the plate has to go with it.
    EXPECT_EQ(Physics().GetBodyCount(), 0);
}

TEST_F(QueryTest, SweptCastReportsFirstContactDistance) {
    MakeShape("ahead", Rect(1, 1, {5, 0}));  // near face at x = 4.5
    MakeShape("behind", Rect(1, 1, {-5, 0}));
    MakeShape("far", Rect(1, 1, {50, 0}));
    // The direction has length 2, yet distances count in world units: the circle touches the face
    // at 4.5 when its centre is at 4. Its reach ends at 10.5, short of the far box, and the box
    // behind lies the other way.
    const auto hits = Physics().CircleCastAll({0, 0}, 0.5f, {2, 0}, 10, ~0u);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->GetNode()->GetName(), "ahead");
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 4.5f, 0.02f);
}

TEST_F(QueryTest, ColliderFollowsTheBodyOfItsNearestAncestor) {
    Node* bar = MakeBar();
    Node* child = world.CreateNode("knob", bar);
    // The knob sits at x = 3, outside the bar's half length of 2, so a query there can find only
    // the knob.
    child->SetLocalPosition({3, 0, 0});
    child->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    EXPECT_EQ(child->GetComponent<Collider2D>()->GetAttachedRigidbody(),
              bar->GetComponent<engine::Rigidbody2D>());
    world.StepFrames(30);
    const Vec2 at = child->GetPosition().XY();
    ASSERT_LT(at.y, -1.0f);
    EXPECT_EQ(Physics().OverlapPoint(at)->GetNode(), child);
    EXPECT_EQ(Physics().GetBodyCount(), 1);  // one body carries both colliders

    child->SetParent(nullptr);  // leaves the bar: now on its own static body, stays put
    world.StepFrames(10);
    EXPECT_EQ(child->GetComponent<Collider2D>()->GetAttachedRigidbody(), nullptr);
    // The knob is still where it was when it left the bar, so unparenting kept its world position.
    EXPECT_EQ(Physics().OverlapPoint(at)->GetNode(), child);
}

TEST_F(QueryTest, BadArgumentsAreRefused) {
    MakeShape("plate", Rect(1, 1));
    const auto errors = [&] {
        int n = 0;
        // The comparison adds 1 for each captured line of level Error, so warnings do not count.
        for (const auto& line : log.Captured()) n += line.level == engine::LogLevel::Error;
        return n;
    };
    EXPECT_TRUE(Physics().OverlapCircleAll({0, 0}, -1, ~0u).empty());
    EXPECT_TRUE(Physics().CircleCastAll({NAN, 0}, 1, {}, 1, ~0u).empty());
    EXPECT_EQ(errors(), 2);
    // An endless sweep is valid, unlike a negative radius or a centre that is not a number.
    EXPECT_EQ(Physics().CircleCastAll({0, 0}, 0.1f, {1, 0}, INFINITY, ~0u).size(), 1u);
    Physics().IgnoreLayerCollision(3, 40);
    EXPECT_EQ(errors(), 3);
    // Layer 40 has no bit in a 32-bit mask. The refused call must not change a neighbouring pair
    // either.
    EXPECT_FALSE(Physics().GetIgnoreLayerCollision(3, 4));
}

TEST_F(QueryTest, IgnoredLayersPassThroughEachOther) {
    Node* floor = MakeShape("floor", Rect(20, 1, {0, -3}));
    floor->SetLayer(9);
    Node* bar = MakeBar();
    bar->SetLayer(10);
    world.StepFrames(60);
    // The floor's top is at -2.5 and the bar is half a unit from centre to edge, so it rests at
    // -2.
    EXPECT_NEAR(bar->GetPosition().y, -2, 0.05f);  // resting on the floor

    Physics().IgnoreLayerCollision(9, 10);
    // Asked the other way round on purpose: the setting holds for the pair in either order.
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(10, 9));
    // A body at rest may have gone to sleep, and a sleeping one would not fall when the rule
    // changes.
    bar->GetComponent<engine::Rigidbody2D>()->WakeUp();
    world.StepFrames(30);
    EXPECT_LT(bar->GetPosition().y, -3);
}

}  // namespace
}  // namespace physics_test
