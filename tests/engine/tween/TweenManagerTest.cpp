/*
 * Pins down how TweenManager times, finishes and controls tweens: tests build them on nodes, step
 * whole frames, and read back transforms, callback counters and handles. At 60 frames a second a
 * tween of d seconds takes 60 * d frames, so several tests look at the frame before the end and
 * then at the end itself. Handles are still used after their tween has completed, been killed or
 * lost its target, and by then they only report themselves inactive. Parameterised suites repeat
 * one test over easing curves, loop types and rotation angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// The fixed default seed makes each run repeat the same random numbers; the shake test passes its
// own seeds to compare paths.
WorldConfig Config(uint64_t seed = 0x5EED) {
    WorldConfig c;
    c.assetsDir = PINFALL_ASSETS_DIR;
    c.seed = seed;
    return c;
}

class Tint : public Component, public ColorTarget {
public:
    Color color{1, 0.5f, 0.25f, 1};
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
};

class TweenTest : public ::testing::Test {
protected:
    // The world has to be declared first: members are initialised in declaration order, and the
    // next two are taken from it.
    World world{Config()};
    TweenManager& tweens = world.GetTweens();
    Node* node = world.CreateNode("bar");
};

// 0.5 s at 60 fps is 30 frames, whatever the curve.
class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(TweenEaseTest, LandsExactlyOnTheEndAndCompletesOnce) {
    int completes = 0;
    tweens.DOLocalMoveX(node, 10, 0.5f).SetEase(GetParam()).OnComplete([&] { ++completes; });
    world.StepFrames(29);
    EXPECT_EQ(completes, 0);
    // This asks for "not equal" rather than "less than" because a curve such as OutBack is still
    // above 10 one frame before it lands.
    EXPECT_NE(node->GetLocalPosition().x, 10.0f);
    world.StepFrames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node->GetLocalPosition().x, 10.0f);
    // Running on for as long again shows that completion isn't reported twice, and the count of 0
    // that a finished tween is dropped by default.
    world.StepFrames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseTest,
                         ::testing::Values(Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutBack,
                                           Ease::InCubic, Ease::InOutSine, Ease::OutElastic, Ease::InBounce,
                                           Ease::InOutBounce));

TEST(EaseTest, CurvesArePinnedAtTheEndsAndBackOvershoots) {
    // Walks the enum by number, which relies on Linear coming first, InOutBounce last and no gaps
    // between them. A curve added after InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(TweenTest, OutBackOvershootsThenSettles) {
    float highest = 0;
    // The peak lies somewhere in the middle of the move, so it is sampled on each update instead
    // of being read after the last frame.
    tweens.DOLocalMoveX(node, 10, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        highest = std::max(highest, node->GetLocalPosition().x);
    });
    world.StepFrames(30);
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(node->GetLocalPosition().x, 10.0f);
}

TEST_F(TweenTest, DelayIsHonouredToTheFrameAndStartIsReadWhenItEnds) {
    tweens.DOLocalMoveX(node, 10, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
    world.StepFrames(10);
    node->SetLocalPosition({4, 0, 0});  // moved while the tween waits: it starts from here
    world.StepFrames(5);
    EXPECT_EQ(node->GetLocalPosition().x, 4.0f);
    world.StepFrames(1);
    // This is frame 16, the first after 15 frames of delay. A linear move covers 1/15 of the 6
    // units left from 4 to 10, giving 4.4; a start read at creation would have given about 0.67.
    EXPECT_NEAR(node->GetLocalPosition().x, 4.0f + 6.0f / 15.0f, 1e-4f);
    world.StepFrames(14);
    EXPECT_EQ(node->GetLocalPosition().x, 10.0f);
}

struct LoopCase {
    int loops;
    LoopType type;
    float end;  // node starts at 0 and tweens to 2
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, EndsWhereTheLastPlayEnds) {
    const LoopCase c = GetParam();
    int completes = 0;
    tweens.DOLocalMoveX(node, 2, 0.25f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    // Each play takes 15 frames, so the whole run takes 15 * loops. OnComplete belongs to the run,
    // not to each play: with 3 loops it is still silent at frame 44 and fires at 45.
    world.StepFrames(15 * c.loops - 1);
    EXPECT_EQ(completes, 0);
    world.StepFrames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node->GetLocalPosition().x, c.end);
}

// Yoyo ends back at 0 after an even number of plays and at 2 after an odd one. Restart begins each
// play from 0 and so ends at 2, while Incremental carries on from the last end: 2, 4, 6.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{2, LoopType::Yoyo, 0}, LoopCase{3, LoopType::Yoyo, 2},
                                           LoopCase{3, LoopType::Restart, 2},
                                           LoopCase{3, LoopType::Incremental, 6}));

TEST_F(TweenTest, YoyoComesBackThroughTheMiddle) {
    tweens.DOLocalMoveX(node, 2, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    world.StepFrames(15);
    EXPECT_NEAR(node->GetLocalPosition().x, 2.0f, 1e-4f);
    // Nine of the 15 frames back leave 6/15 of the way to go, so x is 2 * 6/15 = 0.8.
    world.StepFrames(9);
    EXPECT_NEAR(node->GetLocalPosition().x, 2.0f * 6.0f / 15.0f, 1e-4f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    int completes = 0, kills = 0;
    TweenHandle h =
        tweens.DOLocalMoveX(node, 2, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    h.OnKill([&] { ++kills; });
    // At 6 frames a play this is a hundred plays, none of which may count as completion.
    world.StepFrames(600);
    EXPECT_TRUE(h.IsPlaying());
    // An endless tween has no last play to jump to, so Complete leaves it running. Kill(true) does
    // end it, but reports only the kill.
    h.Complete();
    EXPECT_TRUE(h.IsActive());
    h.Kill(true);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillByTargetDropsWithoutCompletion) {
    Node* other = world.CreateNode("other");
    int completes = 0;
    tweens.DOLocalMoveX(node, 10, 0.5f).OnComplete([&] { ++completes; });
    tweens.DOScale(node, 2.0f, 0.5f).OnComplete([&] { ++completes; });
    tweens.DOLocalMoveX(other, 10, 0.5f);
    world.StepFrames(5);
    const float x = node->GetLocalPosition().x;
    // Kill returns how many tweens it dropped: the move and the scale on this node. The tween on
    // the other node must still reach its end.
    EXPECT_EQ(tweens.Kill(node), 2);
    world.StepFrames(40);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(node->GetLocalPosition().x, x);
    EXPECT_EQ(other->GetLocalPosition().x, 10.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completes = 0, kills = 0;
    // No frame is stepped in this test, so the whole 1 s delay is still ahead when Kill is called.
    // Asking for completion has to skip the delay, write the end value and run both callbacks.
    tweens.DOLocalMoveX(node, 10, 0.5f).SetDelay(1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_EQ(tweens.Kill(node, true), 1);
    EXPECT_EQ(node->GetLocalPosition().x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, TargetDyingDropsTheTweenSilently) {
    int calls = 0;
    Tint* tint = node->AddComponent<Tint>();
    TweenHandle move =
        tweens.DOLocalMoveX(node, 10, 0.5f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // This tween's target is the Tint component, not the node, so destroying the node must be
    // noticed through the component as well.
    TweenHandle fade = tweens.DOFade(tint, 0, 0.5f).OnUpdate([&] { ++calls; });
    world.StepFrames(1);
    // The frame just stepped ran the fade's OnUpdate, so the counter is cleared to count only what
    // happens once the node is gone.
    calls = 0;
    world.DestroyImmediate(node);
    world.StepFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Every call on a dead handle is harmless.
    move.SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++calls; });
    move.Restart();
    move.Complete();
    // Not even a kill that asks for completion may run the callbacks of a tween whose target is
    // gone, so calls stays 0.
    move.Kill(true);
    EXPECT_EQ(move.Id(), "");
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TweenKilledInsideItsOwnCallbacks) {
    int updates = 0, completes = 0;
    // Declared before the tween so that the lambda can capture it by reference. The callback first
    // runs in StepFrames, by which time h has been assigned.
    TweenHandle h;
    h = tweens.DOLocalMoveX(node, 10, 0.5f).OnUpdate([&] {
        if (++updates == 3) h.Kill();
    });
    h.OnComplete([&] { ++completes; });
    world.StepFrames(60);
    // The kill happens in the middle of the third update, and no further update or completion may
    // follow it.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // Killing itself inside OnComplete (auto-kill off) is also safe.
    TweenHandle k;
    k = tweens.DOLocalMoveY(node, 1, 0.1f).SetAutoKill(false).OnComplete([&] {
        k.Kill();
        // This still uses the lambda's captures after Kill, so the manager must keep the callback
        // object alive until it returns.
        ++completes;
    });
    world.StepFrames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(k.IsActive());
}

TEST_F(TweenTest, TweenCreatedInACallbackFirstMovesNextFrame) {
    TweenHandle second;
    tweens.DOLocalMoveX(node, 1, 0.1f).OnComplete([&] { second = tweens.DOLocalMoveY(node, 5, 0.1f); });
    // The first move completes in the sixth frame and starts the second from its callback. That
    // same frame must not advance the new tween, so y is still 0, and its own six frames are the 1
    // + 5 stepped below.
    world.StepFrames(6);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(node->GetLocalPosition().y, 0.0f);
    world.StepFrames(1);
    EXPECT_GT(node->GetLocalPosition().y, 0.0f);
    world.StepFrames(5);
    EXPECT_EQ(node->GetLocalPosition().y, 5.0f);
}

// Started inside a frame, from a hook or a timed sequence, a tween first moves in the next frame, as a
// timed sequence's wait does: 0.65 s started in frame N completes in frame N + 39.
class StartsAt : public Component {
public:
    // The frame number in which Update starts the tween; comparing for equality means it is
    // started just once.
    long frame = 0;
    bool fromTask = false;
    long begunIn = -1, completedIn = -1;
    void Update() override {
        if (GetWorld().GetTime().GetFrameCount() != frame) return;
        if (fromTask)
            StartCoroutine(Slide());
        else
            Begin();
    }
    Task Slide() {
        // Even a wait of zero hands control back, so Begin runs when the coroutine is resumed
        // rather than directly from Update.
        co_await WaitForSeconds{0};
        Begin();
    }
    void Begin() {
        begunIn = GetWorld().GetTime().GetFrameCount();
        GetWorld().GetTweens().DOLocalMoveX(GetNode(), 3, 0.65f).OnComplete([this] {
            completedIn = GetWorld().GetTime().GetFrameCount();
        });
    }
};

TEST_F(TweenTest, ATweenStartedInAFrameFirstMovesInTheNext) {
    for (const bool fromTask : {false, true}) {
        // A new world for each case puts the frame count back before frame 5; a shared one would
        // already have passed it in the second case.
        World w{Config()};
        auto* starter = w.CreateNode("box")->AddComponent<StartsAt>();
        starter->frame = 5;
        starter->fromTask = fromTask;
        while (starter->begunIn < 0) w.StepFrames(1);
        // The frame in which Begin ran is over, yet the node hasn't moved.
        EXPECT_EQ(starter->GetNode()->GetLocalPosition().x, 0.0f) << fromTask;
        w.StepFrames(1);
        EXPECT_GT(starter->GetNode()->GetLocalPosition().x, 0.0f) << fromTask;
        // With the frame above this makes 41, enough for the 39 the tween needs (0.65 * 60), so
        // completedIn is set by the time it is compared.
        w.StepFrames(40);
        EXPECT_EQ(starter->completedIn, starter->begunIn + 39) << fromTask;
    }
}

TEST_F(TweenTest, RealTimeTweensRunWhileTimeIsStopped) {
    Node* other = world.CreateNode("other");
    // SetUpdate(true) makes the tween run on real time, so it plays its 30 frames while the time
    // scale of 0 gives the other tween no time at all.
    tweens.DOLocalMoveX(node, 10, 0.5f).SetUpdate(true);
    tweens.DOLocalMoveX(other, 10, 0.5f);
    world.GetTime().SetTimeScale(0);
    world.StepFrames(30);
    EXPECT_EQ(node->GetLocalPosition().x, 10.0f);
    EXPECT_EQ(other->GetLocalPosition().x, 0.0f);
}

struct RotationCase {
    float from, to;
};

class TweenRotateTest : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotateTest, LocalRotateTakesTheShortWay) {
    const RotationCase c = GetParam();
    node->SetLocalEulerAngles({0, 0, c.from});
    float travelled = 0, last = c.from;
    tweens.DOLocalRotate(node, {0, 0, c.to}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        const float z = node->GetLocalEulerAngles().z;
        // The remainder folds a jump across 0 back to the small step it is: from 359.6 to 0.2 the
        // difference is -359.4, which becomes 0.6. Absolute values are summed, so any detour would
        // raise the total above 20.
        travelled += std::abs(std::remainder(z - last, 360.0f));
        last = z;
    });
    world.StepFrames(30);
    // The end must read as the angle that was asked for: going from 10 to 350 turns down through
    // 0, and still finishes at 350 rather than -10.
    EXPECT_EQ(node->GetLocalEulerAngles().z, c.to);
    EXPECT_NEAR(travelled, 20.0f, 1e-3f);  // 20 degrees, never the 340 the long way
}

INSTANTIATE_TEST_SUITE_P(Angles, TweenRotateTest,
                         ::testing::Values(RotationCase{350, 10}, RotationCase{10, 350},
                                           RotationCase{-170, 170}));

TEST_F(TweenTest, RotationThrough0PassesZero) {
    node->SetLocalEulerAngles({0, 0, 350});
    bool crossedZero = false;
    tweens.DOLocalRotate(node, {0, 0, 10}, 0.5f).OnUpdate([&] {
        // Adding 360 first brings a slightly negative reading into the 0 to 360 range, so -5 and
        // 355 are judged alike.
        const float z = std::fmod(node->GetLocalEulerAngles().z + 360.0f, 360.0f);
        EXPECT_TRUE(z >= 349.99f || z <= 10.01f) << z;
        // The turn starts at 350, so a reading under 5 can only come after passing 0.
        if (z < 5) crossedZero = true;
    });
    world.StepFrames(30);
    EXPECT_TRUE(crossedZero);
}

TEST_F(TweenTest, ShakeWandersWithinStrengthAndEndsAtRest) {
    node->SetLocalPosition({1, 2, 3});
    float farthest = 0;
    int completes = 0;
    // The tween lasts 12 frames (0.2 s), and 0.15 is the strength that limits the distance from
    // rest.
    tweens.DOShakePosition(node, 0.2f, 0.15f, 40, 90)
        .OnUpdate([&] {
            const Vec3 d = node->GetLocalPosition() - Vec3{1, 2, 3};
            EXPECT_EQ(d.z, 0.0f);
            farthest = std::max(farthest, d.Length());
        })
        .OnComplete([&] { ++completes; });
    world.StepFrames(12);
    EXPECT_EQ(completes, 1);
    EXPECT_GT(farthest, 0.02f);
    // The limit holds for the length of the whole offset, not for x and y separately; the small
    // margin allows for rounding.
    EXPECT_LE(farthest, 0.15f + 1e-5f);
    // Compared exactly: the last frame has to restore the start position, without a leftover
    // offset.
    EXPECT_EQ(node->GetLocalPosition(), (Vec3{1, 2, 3}));
}

TEST(TweenShakeTest, SameSeedSamePath) {
    // Builds a separate world for each call, so two paths can agree only through the seed and not
    // through shared state.
    auto path = [](uint64_t seed) {
        World w(Config(seed));
        Node* n = w.CreateNode("screw");
        std::vector<Vec3> out;
        w.GetTweens().DOShakePosition(n, 0.2f, 0.15f, 40, 90).OnUpdate([&] {
            out.push_back(n->GetLocalPosition());
        });
        w.StepFrames(12);
        return out;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

TEST_F(TweenTest, PunchScaleReturnsToTheStartScale) {
    node->SetLocalScale({2, 2, 2});
    float biggest = 0;
    tweens.DOPunchScale(node, {0.5f, 0.5f, 0}, 0.3f).OnUpdate([&] {
        biggest = std::max(biggest, node->GetLocalScale().x);
    });
    world.StepFrames(18);
    // Read from the updates, since the scale is back at 2 in the last of the 18 frames. The punch
    // has to carry x at least 0.2 above its start on the way.
    EXPECT_GT(biggest, 2.2f);
    EXPECT_EQ(node->GetLocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ColourAndFade) {
    Tint* tint = node->AddComponent<Tint>();
    tweens.DOFade(tint, 0, 0.5f);
    world.StepFrames(30);
    // A fade changes alpha alone; red, green and blue keep the values Tint started with.
    EXPECT_EQ(tint->color, (Color{1, 0.5f, 0.25f, 0}));
    tweens.DOColor(tint, Color::White(), 0.5f);
    world.StepFrames(30);
    EXPECT_EQ(tint->color, Color::White());
    // Both tweens ran to their end and were dropped, so there is nothing left to kill on this
    // target.
    EXPECT_EQ(tweens.Kill(tint), 0);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    node->SetPosition({3, 1, 0});
    tweens.DOMove(node, {1, -1, 0}, 0.25f).SetRelative(true);
    world.StepFrames(15);
    // The end is start plus offset: (3, 1, 0) + (1, -1, 0) = (4, 0, 0).
    EXPECT_EQ(node->GetPosition(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, KeptTweenCanBeRestartedRewoundAndPausedByTargetOrId) {
    int completes = 0;
    TweenHandle h = tweens.DOLocalMoveX(node, 10, 0.25f).SetAutoKill(false).SetId("show").OnComplete([&] {
        ++completes;
    });
    world.StepFrames(15);
    // With auto-kill off a tween can be complete and still active, which is what lets the calls
    // below find it again.
    EXPECT_TRUE(h.IsComplete());
    EXPECT_TRUE(h.IsActive());
    // The calls by target and id return the number of tweens they matched, so an id that isn't on
    // the node gives 0.
    EXPECT_EQ(tweens.RestartById(node, "hide"), 0);
    EXPECT_EQ(tweens.RestartById(node, "show"), 1);
    EXPECT_EQ(node->GetLocalPosition().x, 0.0f);  // back at the start at once
    world.StepFrames(5);
    EXPECT_EQ(tweens.Pause(node), 1);
    const float x = node->GetLocalPosition().x;
    world.StepFrames(20);
    EXPECT_EQ(node->GetLocalPosition().x, x);
    EXPECT_EQ(tweens.PlayById(node, "show"), 1);
    // Five frames ran before the pause, so these ten finish the 15. The 20 paused frames count for
    // nothing, and the second completion brings the total to 2.
    world.StepFrames(10);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(node->GetLocalPosition().x, 10.0f);
    h.Rewind();
    EXPECT_EQ(node->GetLocalPosition().x, 0.0f);
    EXPECT_FALSE(h.IsPlaying());
    // This form takes no target and finds the tween by its id alone.
    EXPECT_EQ(tweens.KillById("show"), 1);
    EXPECT_EQ(tweens.TweensOf(node).size(), 0u);
}

}  // namespace
