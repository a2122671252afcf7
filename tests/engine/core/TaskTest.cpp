/*
 * Starts small coroutines on a component and checks on which frame each goes on and when the world
 * stops counting it as running. StartCoroutine runs the body at once up to its first real wait,
 * and StepFrames then carries it on by a sixtieth of a second a frame. The bodies leave their
 * traces in counters, flags and frame numbers, which the tests read between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    long resumedFrame = -1;
    long startedFrame = -1;
    int steps = 0;
    Task WaitHalfSecond() {
        startedFrame = GetWorld().GetTime().GetFrameCount();
        co_await WaitForSeconds{0.5};
        resumedFrame = GetWorld().GetTime().GetFrameCount();
    }
    // Each step appends a decimal digit to the log, so the final number shows the order in which
    // parent and child ran.
    Task Child(int* log) {
        *log = *log * 10 + 2;
        co_await NextFrame{};
        *log = *log * 10 + 3;
    }
    Task Parent(int* log) {
        *log = 1;
        co_await Child(log);
        *log = *log * 10 + 4;
    }
    // This loop has no end of its own, so when it leaves the running count, something outside has
    // stopped it.
    Task Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Task RealWait(bool* done) {
        co_await WaitForSecondsRealtime{0.3};
        *done = true;
    }
    Task StopsItself() {
        ++steps;
        // The body is still running here; it goes on to its next co_await and isn't resumed from
        // there.
        StopAllCoroutines();
        co_await NextFrame{};
        ++steps;  // never reached
    }
};

}  // namespace

TEST(Tasks, HalfSecondWaitResumesThirtyFramesLater) {
    World world{WorldConfig{}};
    auto* w = world.CreateNode("n")->AddComponent<Waiter>();
    world.StepFrames(3);
    w->StartCoroutine(w->WaitHalfSecond());
    world.StepFrames(29);
    EXPECT_EQ(w->resumedFrame, -1);
    world.StepFrames(1);
    EXPECT_EQ(w->resumedFrame, w->startedFrame + 30);
}

TEST(Tasks, EndsWithItsComponentAndWithItsNode) {
    World world{WorldConfig{}};
    Node* n = world.CreateNode("n");
    auto* w = n->AddComponent<Waiter>();
    w->StartCoroutine(w->Forever());
    world.StepFrames(3);
    EXPECT_EQ(world.GetTasks().RunningCount(), 1u);
    n->SetActive(false);
    EXPECT_EQ(world.GetTasks().RunningCount(), 0u) << "switching the node off ends its sequences";
    n->SetActive(true);
    // A new sequence is started so that destroying the node has one to end.
    w->StartCoroutine(w->Forever());
    world.Destroy(n);
    world.StepFrames(2);
    EXPECT_EQ(world.GetTasks().RunningCount(), 0u);
}

TEST(Tasks, ChildTaskRunsInsideItsParent) {
    World world{WorldConfig{}};
    auto* w = world.CreateNode("n")->AddComponent<Waiter>();
    int log = 0;
    w->StartCoroutine(w->Parent(&log));
    // Parent and child have both run inside StartCoroutine, up to the child's NextFrame. One frame
    // then adds the 3 and, as the child ends, the parent's 4.
    EXPECT_EQ(log, 12);
    world.StepFrames(1);
    EXPECT_EQ(log, 1234);
}

TEST(Tasks, RealTimeWaitIgnoresTimeScale) {
    World world{WorldConfig{}};
    auto* w = world.CreateNode("n")->AddComponent<Waiter>();
    bool done = false;
    world.GetTime().SetTimeScale(0);
    w->StartCoroutine(w->RealWait(&done));
    // Seventeen frames are 0.283 seconds of real time, and the eighteenth makes 0.3, although
    // scaled time stands still.
    world.StepFrames(17);
    EXPECT_FALSE(done);
    world.StepFrames(1);
    EXPECT_TRUE(done);
}

TEST(Tasks, WaitUntilAlreadyTrueDoesNotWaitAndATaskMayStopItself) {
    World world{WorldConfig{}};
    auto* w = world.CreateNode("n")->AddComponent<Waiter>();
    struct Once : Component {
        bool flag = true, passed = false;
        Task Run() {
            co_await WaitUntil{[this] { return flag; }};
            passed = true;
        }
    };
    auto* o = w->GetNode()->AddComponent<Once>();
    o->StartCoroutine(o->Run());
    // No frame has been stepped yet: a condition that already holds lets the body run straight
    // through.
    EXPECT_TRUE(o->passed);
    w->StartCoroutine(w->StopsItself());
    world.StepFrames(2);
    EXPECT_EQ(w->steps, 1);
    EXPECT_EQ(world.GetTasks().RunningCount(), 0u);
}
