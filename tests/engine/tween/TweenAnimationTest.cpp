/*
 * Checks the TweenAnimation component in a live World: each test sets one up on a node, steps
 * whole frames, then reads the node's transform or colour and the tween handle. Tests that go
 * through AddMove step one frame and then call CreateTween by hand, and the later control calls
 * act on the tweens of the component's target node. Two other tests leave generation to the
 * component itself. Frame counts assume 60 steps a second, so a 0.25 s tween takes 15 frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Gives colour tweens a plain field to write to, so a test can read the result without drawing
// anything.
class Tint : public Component, public ColorTarget {
public:
    Color color = Color::White();
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
};

class TweenAnimationTest : public ::testing::Test {
protected:
    static WorldConfig Config() {
        WorldConfig c;
        c.assetsDir = PINFALL_ASSETS_DIR;
        return c;
    }
    // A local move on x, set up the way the UI's tween groups prepare their members.
    TweenAnimation* AddMove(Node* n, const std::string& id, float endX) {
        auto* a = n->AddComponent<TweenAnimation>();
        a->id = id;
        a->animationType = TweenAnimationType::LocalMove;
        a->endValueV3 = {endX, 0, 0};
        a->duration = 0.25f;
        // With autoGenerate and autoPlay off, no tween exists until a test calls CreateTween, and
        // with autoKill off a finished tween stays alive to be restarted.
        a->autoGenerate = false;
        a->autoPlay = false;
        a->autoKill = false;
        a->isIndependentUpdate = true;
        return a;
    }

    World world{Config()};
};

TEST_F(TweenAnimationTest, RestartByIdTouchesOnlyMatchingIdsOnTheTargetNode) {
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b");
    TweenAnimation* aShow = AddMove(a, "show", 5);
    TweenAnimation* aHide = AddMove(a, "hide", 5);
    // A scale tween on the same node shows up in a's scale without disturbing x, so a wrongly
    // started "hide" can be told from "show".
    aHide->animationType = TweenAnimationType::Scale;
    aHide->endValueV3 = {3, 3, 3};
    TweenAnimation* bShow = AddMove(b, "show", 5);
    world.StepFrames(1);
    for (auto* t : {aShow, aHide, bShow}) t->CreateTween(false, false);

    aShow->DORestartById("show");
    aShow->DOPlayById("show");
    world.StepFrames(15);
    EXPECT_EQ(a->GetLocalPosition().x, 5.0f);
    EXPECT_EQ(a->GetLocalScale(), Vec3::One());
    // bShow carries the same id as aShow, so only the check on the target node keeps it at 0.
    EXPECT_EQ(b->GetLocalPosition().x, 0.0f);
    EXPECT_FALSE(aHide->GetTween().IsPlaying());
    EXPECT_FALSE(bShow->GetTween().IsPlaying());

    // Restart by id again replays from the start; the other id stays untouched.
    aShow->DORestartById("show");
    // No frame is stepped between the restart and this read, so the rewind has to write the
    // position at once.
    EXPECT_EQ(a->GetLocalPosition().x, 0.0f);
    EXPECT_FALSE(aHide->GetTween().IsPlaying());
}

TEST_F(TweenAnimationTest, CreateTweenDoesNotRecreateAndPlaysWhenAsked) {
    Node* n = world.CreateNode("n");
    TweenAnimation* t = AddMove(n, "show", 2);
    world.StepFrames(1);
    t->CreateTween(false, false);
    const TweenHandle first = t->GetTween();
    // The first argument asks for a rebuild. While it is false and a tween exists, the call
    // changes nothing, and even the request to play is ignored.
    t->CreateTween(false, true);
    EXPECT_EQ(t->GetTween(), first);
    EXPECT_FALSE(first.IsPlaying());
    // A rebuild kills the old tween, so the handle kept from before goes dead while the component
    // holds a new one.
    t->CreateTween(true, true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(t->GetTween().IsPlaying());
    EXPECT_EQ(t->GetTween().Id(), "show");
}

TEST_F(TweenAnimationTest, AutoGenerateAtStartWithCompletionEvent) {
    Node* n = world.CreateNode("n");
    auto* t = n->AddComponent<TweenAnimation>();
    t->animationType = TweenAnimationType::LocalMove;
    t->endValueV3 = {4, 0, 0};
    t->duration = 0.5f;
    t->delay = 0.25f;
    t->hasOnComplete = true;
    int done = 0;
    t->onComplete.Subscribe([&] { ++done; });
    // Made in Start, first advanced in the next frame: 15 frames of delay, then 30 of play.
    world.StepFrames(45);
    // One frame to start, 15 of delay and 30 of play make 46, so frame 45 is one short.
    EXPECT_EQ(done, 0);
    world.StepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->GetLocalPosition().x, 4.0f);
    EXPECT_FALSE(t->GetTween().IsActive());  // auto-killed
}

TEST_F(TweenAnimationTest, InactiveOrNotAutoPlayingComponentsDoNotMove) {
    Node* n = world.CreateNode("n");
    auto* off = n->AddComponent<TweenAnimation>();
    off->isActive = false;
    off->endValueV3 = {4, 0, 0};
    auto* idle = n->AddComponent<TweenAnimation>();
    idle->autoPlay = false;
    idle->endValueV3 = {4, 0, 0};
    world.StepFrames(90);
    // An inactive component makes no tween at all, whereas one without autoPlay makes its tween
    // and leaves it paused.
    EXPECT_FALSE(off->GetTween().IsActive());
    EXPECT_TRUE(idle->GetTween().IsActive());
    EXPECT_EQ(n->GetPosition().x, 0.0f);
}

TEST_F(TweenAnimationTest, FromRunsBackToWhereTheNodeWas) {
    Node* n = world.CreateNode("n");
    n->SetLocalScale({2, 2, 2});
    TweenAnimation* t = AddMove(n, "show", 0);
    t->animationType = TweenAnimationType::Scale;
    t->endValueV3 = {0, 0, 0};
    t->isFrom = true;
    world.StepFrames(1);
    t->CreateTween(false, true);
    // The ends are swapped: the node's own scale of 2 becomes the goal, and endValueV3 is applied
    // as soon as the tween is created, before another frame runs.
    EXPECT_EQ(n->GetLocalScale(), (Vec3{0, 0, 0}));
    world.StepFrames(15);
    EXPECT_EQ(n->GetLocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenAnimationTest, FadeDrivesTheColourOfAnotherTargetNode) {
    Node* holder = world.CreateNode("holder");
    Node* label = world.CreateNode("label");
    Tint* tint = label->AddComponent<Tint>();
    TweenAnimation* t = AddMove(holder, "hide", 0);
    t->animationType = TweenAnimationType::Fade;
    t->endValueFloat = 0;
    t->target = label;
    world.StepFrames(1);
    t->CreateTween(false, false);
    t->DORestartById("hide");
    t->DOPlayById("hide");
    world.StepFrames(15);
    EXPECT_EQ(tint->color, (Color{1, 1, 1, 0}));
    // The tween is listed under the node it changes, not under the one holding the component, and
    // the calls by id above look it up there too.
    EXPECT_EQ(world.GetTweens().TweensOf(label).size(), 1u);
    EXPECT_EQ(world.GetTweens().TweensOf(holder).size(), 0u);
}

TEST_F(TweenAnimationTest, PauseRestartPlayActOnEveryTweenOfTheTargetNode) {
    Node* n = world.CreateNode("n");
    TweenAnimation* t = AddMove(n, "show", 3);
    world.StepFrames(1);
    t->CreateTween(false, true);
    // Made straight from the manager with no component behind it, so pausing it through t shows
    // that the calls go by node.
    TweenHandle other = world.GetTweens().DOScale(n, 2.0f, 0.25f).SetId("other");
    world.StepFrames(5);
    t->DOPause();
    EXPECT_FALSE(other.IsPlaying());
    t->DORestart();
    EXPECT_EQ(n->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(n->GetLocalScale(), Vec3::One());
    // Both tweens are paused at their start here, so DOPlay still has the full 15 frames to run.
    t->DOPause();
    t->DOPlay();
    world.StepFrames(15);
    EXPECT_EQ(n->GetLocalPosition().x, 3.0f);
    EXPECT_EQ(n->GetLocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenAnimationTest, DestroyedComponentKillsItsTween) {
    Node* n = world.CreateNode("n");
    TweenAnimation* t = AddMove(n, "show", 3);
    world.StepFrames(1);
    t->CreateTween(false, true);
    // The handle is copied first because t must not be used after Destroy. The node lives on, so
    // the tween has to end with its component, not with its target.
    const TweenHandle h = t->GetTween();
    world.Destroy(t);
    world.StepFrames(1);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
