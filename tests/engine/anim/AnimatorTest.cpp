/*
 * Drives animators frame by frame in a real World and checks which state they are in, which clip
 * events fired and on which frame. A test builds clips, adds them as states to a controller, hands
 * that to an animator on a new node and then advances time with StepFrames. The world runs sixty
 * frames to the second, so a 0.5 s clip lasts 30 frames, and the expected frame numbers follow
 * from that. Handlers and samplers write into the test's local variables, which the checks read
 * between steps. An animator starts in the state that was added first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The clip is returned non-const so that a test can still add events or a sampler before it goes
// into a controller.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = false) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// The screw's set-up: "IsIn" false plays the unscrew clip, true the screw-in clip, each with its end event.
std::shared_ptr<const AnimatorController> ScrewController() {
    auto c = std::make_shared<AnimatorController>();
    auto out = Clip("Out", 0.5f);
    out->AddEvent(0.5f, "AnimEventOutDone");
    auto in = Clip("In", 0.25f);
    in->AddEvent(0.25f, "AnimEventInDone");
    // IsIn starts out true, so one of the two any-state transitions below holds at any moment and
    // Idle is left on the first frame.
    c->AddBool("IsIn", true)
        .AddState("Idle", Clip("Idle", 1, true))
        .AddState("Out", out)
        .AddState("In", in)
        .AddTransition({"", "Out", {{"IsIn", false}}})
        .AddTransition({"", "In", {{"IsIn", true}}});
    c->AddTransition({"Idle", "Idle", {}, false});  // a self transition without exit time never fires
    return c;
}

// Googletest constructs the fixture anew for each test, so the frame count starts over and nodes
// and captured log lines do not carry over.
class AnimatorTest : public ::testing::Test {
protected:
    static WorldConfig Config() {
        WorldConfig c;
        c.assetsDir = PINFALL_ASSETS_DIR;
        return c;
    }
    // The world owns the node and the node its animator; the pointer returned is good until that
    // node is destroyed.
    Animator* Make(std::shared_ptr<const AnimatorController> c, const std::string& name = "screw") {
        Node* n = world.CreateNode(name);
        auto* a = n->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    long Frame() { return world.GetTime().GetFrameCount(); }

    World world{Config()};
};

TEST_F(AnimatorTest, ScrewOutThenInFireTheirEndEventsOnceAtClipLength) {
    Animator* a = Make(ScrewController());
    std::vector<long> outDone, inDone;
    a->SetEventHandler("AnimEventOutDone", [&] { outDone.push_back(Frame()); });
    a->SetEventHandler("AnimEventInDone", [&] { inDone.push_back(Frame()); });
    world.StepFrames(3);
    ASSERT_TRUE(a->IsInState("In"));  // the any-state transition to "In" holds from the first frame
    // The In clip lasts 15 frames, so its end event has fired by now; clearing the list leaves
    // room for the second run alone.
    world.StepFrames(30);
    inDone.clear();

    const long set = Frame();
    a->SetBool("IsIn", false);
    // Half a second is 30 frames: after 29 the end event must still be missing, and the next step
    // brings it.
    world.StepFrames(29);
    EXPECT_TRUE(a->IsInState("Out"));
    EXPECT_TRUE(outDone.empty());
    world.StepFrames(1);
    ASSERT_EQ(outDone.size(), 1u);
    EXPECT_EQ(outDone[0], set + 30);
    // The any-state condition still holds during these frames. Entering "Out" again each time
    // would restart the clip and fire the event a second time.
    world.StepFrames(60);
    EXPECT_EQ(outDone.size(), 1u);  // holds its last pose, fires once

    a->SetBool("IsIn", true);
    const long in = Frame();
    world.StepFrames(15);
    EXPECT_TRUE(a->IsInState("In"));
    ASSERT_EQ(inDone.size(), 1u);
    EXPECT_EQ(inDone[0], in + 15);
    EXPECT_EQ(outDone.size(), 1u);
}

TEST_F(AnimatorTest, EventsFireOnTheirFrameAndEveryLoop) {
    auto once = Clip("Once", 0.5f);
    // An event at time 0 belongs to the first frame; the one at 0.25 s falls on frame 15, since
    // 0.25 * 60 = 15.
    once->AddEvent(0, "start").AddEvent(0.25f, "middle");
    auto loop = Clip("Loop", 0.5f, true);
    loop->AddEvent(0.1f, "tick");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Once", once).AddState("Loop", loop);
    Animator* a = Make(c);
    std::vector<std::string> seen;
    std::vector<long> at;
    // The handler outlives the loop step, so the name is captured by value, while the two result
    // lists are shared by reference.
    for (const char* e : {"start", "middle", "tick"})
        a->SetEventHandler(e, [&, e] {
            seen.push_back(e);
            at.push_back(Frame());
        });
    world.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
    world.StepFrames(13);
    EXPECT_EQ(seen.size(), 1u);
    world.StepFrames(1);
    EXPECT_EQ(seen.back(), "middle");
    EXPECT_EQ(at.back(), 15);

    seen.clear();
    a->Play("Loop");
    // Ticks are due at 0.1, 0.6, 1.1 and 1.6 s after Play, so each of the four loops gives one.
    world.StepFrames(120);  // two seconds: four loops
    EXPECT_EQ(seen, (std::vector<std::string>(4, "tick")));
}

TEST_F(AnimatorTest, PlayJumpsToTheStateStartAndPoses) {
    auto slide = Clip("Slide", 1);
    // The sampler writes the clip time into x. With a length of one second, x also equals the
    // normalized time.
    slide->SetSampler([](Node& n, float t) { n.SetLocalPosition({t, 0, 0}); });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Rest", Clip("Rest", 1)).AddState("Slide", slide);
    Animator* a = Make(c);
    world.StepFrames(30);
    a->Play("Slide");
    // Play takes effect at once: state, time and pose are checked without a step in between.
    EXPECT_TRUE(a->IsInState("Slide"));
    EXPECT_EQ(a->GetNormalizedTime(), 0.0f);
    EXPECT_EQ(a->GetNode()->GetLocalPosition().x, 0.0f);
    world.StepFrames(30);
    // Thirty added steps of 1/60 s may carry a rounding error, hence the tolerance; the clamped
    // end below is compared exactly.
    EXPECT_NEAR(a->GetNode()->GetLocalPosition().x, 0.5f, 1e-5f);
    world.StepFrames(60);
    EXPECT_EQ(a->GetNode()->GetLocalPosition().x, 1.0f);  // holds the last pose

    // Capture starts just before the bad call, so the single line counted is the one about the
    // unknown state, which leaves the current state alone.
    world.GetLog().EnableCapture(true);
    a->Play("Missing");
    EXPECT_TRUE(a->IsInState("Slide"));
    EXPECT_EQ(world.GetLog().Captured().size(), 1u);
}

TEST_F(AnimatorTest, AClipHeldAtItsEndIsSampledThereOnceUntilTheStateIsEnteredAgain) {
    for (const bool held : {true, false}) {
        std::vector<float> samples;
        auto slide = Clip("Slide", 0.1f);
        slide->SetSampler([&](Node&, float t) { samples.push_back(t); }).SetHeldAtEnd(held);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Slide", slide);
        Animator* a = Make(c);
        world.StepFrames(30);  // the clip ends on the sixth frame
        if (held) {
            // 0.1 s is six frames, so the held clip is posed six times and then left alone for the
            // other 24.
            ASSERT_EQ(samples.size(), 6u);
            EXPECT_FLOAT_EQ(samples.back(), 0.1f);
            a->Play("Slide");  // entered again: posed from its start, and to its end once more
            world.StepFrames(30);
            // Six from the first run, one posed by Play itself at time 0, and six more up to the
            // end make 13.
            EXPECT_EQ(samples.size(), 6u + 1 + 6);
            EXPECT_FLOAT_EQ(samples.back(), 0.1f);
        } else {
            EXPECT_EQ(samples.size(), 30u);  // an unheld clip may be fought over: posed every frame
        }
        // The sampler refers to this pass's list. Destruction waits for the end of a frame, so one
        // more step removes the animator before the list goes out of scope.
        world.Destroy(a->GetNode());
        world.StepFrames(1);
    }
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndRestartsInTheDefaultStateWhenEnabled) {
    auto close = Clip("Close", 0.5f);
    close->AddEvent(0.5f, "closed");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Close", close).AddState("Other", Clip("Other", 1));
    Animator* a = Make(c, "box");
    int closed = 0;
    a->SetEventHandler("closed", [&] { ++closed; });
    // Switched off before its first frame, so a full second later neither time nor events may have
    // moved.
    a->SetEnabled(false);
    world.StepFrames(60);
    EXPECT_EQ(a->GetNormalizedTime(), 0.0f);
    EXPECT_EQ(closed, 0);

    a->SetEnabled(true);
    // Fifteen frames are half of Close; leaving it here means its event at 30 frames has not fired
    // yet.
    world.StepFrames(15);
    a->Play("Other");
    a->GetNode()->SetActive(false);
    world.StepFrames(60);
    EXPECT_EQ(a->GetNormalizedTime(), 0.0f);
    a->GetNode()->SetActive(true);
    // The restart happens inside SetActive, before any step, and drops the state played earlier.
    EXPECT_TRUE(a->IsInState("Close"));
    EXPECT_EQ(a->GetNormalizedTime(), 0.0f);
    world.StepFrames(30);
    // The handler was set before the animator was switched off and is still called afterwards.
    EXPECT_EQ(closed, 1);

    // Enabling and playing in one go (the hammer button) keeps the state played.
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->Play("Other");
    // The return to the default state is made while enabling. Were it put off to this frame, it
    // would undo the Play.
    world.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Other"));
}

TEST_F(AnimatorTest, ExitTimeTransitionAndParametersSetThisFrameCountThisFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("on", false)
        .AddState("Closed", Clip("Closed", 0.5f))
        .AddState("Opening", Clip("Opening", 0.25f))
        .AddState("Open", Clip("Open", 1, true))
        .AddTransition({"Closed", "Opening", {{"on", true}}})
        .AddTransition({"Opening", "Open", {}, true, 1.0f})
        .AddTransition({"Open", "Closed", {{"on", false}}});
    Animator* a = Make(c, "shutter");
    world.StepFrames(2);
    a->SetBool("on", true);
    EXPECT_TRUE(a->GetBool("on"));
    // One step both takes the transition and advances the new clip, which is why 14 more steps
    // reach its end. Closed is left in the middle of its clip, as this transition has no exit
    // time.
    world.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Opening"));
    world.StepFrames(14);
    EXPECT_TRUE(a->IsInState("Opening"));  // its 15th frame reached the end; it leaves on the next
    world.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Open"));
    a->SetBool("on", false);
    world.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Closed"));

    world.GetLog().EnableCapture(true);
    // Setting an unknown parameter does not create it, and the set and the read together log one
    // line.
    a->SetBool("missing", true);
    EXPECT_FALSE(a->GetBool("missing"));
    EXPECT_EQ(world.GetLog().Captured().size(), 1u);
}

TEST_F(AnimatorTest, HandlersMayDestroyTheNodeOrSwitchState) {
    auto clip = Clip("Burst", 0.25f);
    // Two events share the time 0.1, so the handler of the first runs while the second is still
    // due in the same frame.
    clip->AddEvent(0.1f, "first").AddEvent(0.1f, "second").AddEvent(0.2f, "late");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("go", false).AddState("Burst", clip).AddState("After", Clip("After", 1));
    c->AddTransition({"Burst", "After", {{"go", true}}});

    Animator* doomed = Make(c, "doomed");
    Animator* switcher = Make(c, "switcher");
    int seconds = 0, lates = 0;
    // The raw pointer dangles once the node is gone; the weak handle can still be asked.
    Weak<Node> doomedNode(doomed->GetNode());
    doomed->SetEventHandler("first", [&] { world.Destroy(doomed->GetNode()); });
    doomed->SetEventHandler("second", [&] { ++seconds; });
    // Nothing sets "go", so this Play is what brings the switcher to "After".
    switcher->SetEventHandler("first", [&] { switcher->Play("After"); });
    switcher->SetEventHandler("second", [&] { ++seconds; });
    switcher->SetEventHandler("late", [&] { ++lates; });
    world.StepFrames(30);
    EXPECT_FALSE(doomedNode);
    EXPECT_EQ(seconds, 1);  // the doomed node's own frame finishes; the switched one stops
    EXPECT_EQ(lates, 0);
    EXPECT_TRUE(switcher->IsInState("After"));
    // The destroyed animator has also left the system that runs them.
    EXPECT_EQ(world.GetAnimators().Count(), 1);
}

}  // namespace

// Transitions name states and parameters that may be added after them; a name that never comes keeps
// its transition shut, and a condition on a missing parameter never holds.
TEST(AnimatorRoutes, NamesAreResolvedWhateverTheOrderTheMachineWasBuiltIn) {
    World world{WorldConfig{}};
    auto c = std::make_shared<AnimatorController>();
    // The shut transitions come first, so they must neither fire nor block the one after them. The
    // second asks for false, which a missing parameter would satisfy if it were simply read as
    // false.
    c->AddTransition({"Idle", "Nowhere", {}})
        .AddTransition({"Idle", "Up", {{"missing", false}}})
        .AddTransition({"Idle", "Up", {{"go", true}}})
        .AddState("Idle", Clip("Idle", 1, true))
        .AddState("Up", Clip("Up", 1, true))
        .AddBool("go", false);
    Animator* a = world.CreateNode("lift")->AddComponent<Animator>();
    a->SetController(c);
    world.StepFrames(3);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetBool("go", true);
    world.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Up"));
}
