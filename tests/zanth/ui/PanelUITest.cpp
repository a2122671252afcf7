/*
 * Drives panels and popups through show and hide on stepped frames and checks which callbacks
 * fire, in what order, and whether the content node is active. The fixture builds a panel whose
 * callbacks append their names to one shared list, which a test compares after SShow, HHide and
 * some simulated time. Tweens with the ids "show" and "hide" set how long a transition lasts;
 * without them it completes within the call. The panel-hide hook and the pause hook are looked up
 * by world, not by panel, so the fixture clears them when a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "lib/zanth/ui/PanelUI.h"
#include "lib/zanth/ui/PopupUI.h"

using lib::zanth::UI::BaseUI::PanelUI;
using lib::zanth::UI::BaseUI::PopupPause;
using lib::zanth::UI::BaseUI::PopupUI;

namespace {

// Naming itself as the template argument gives this popup a base class of its own, through which
// gInstance is reached.
class TestPopup : public PopupUI<TestPopup> {};

class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() : world(engine::WorldConfig{}) {}
    // The hooks can hold lambdas that refer to the fixture or to a test's locals, so they are
    // emptied here while world and calls still exist.
    ~PanelFixture() override {
        PanelUI::onPanelHide(world) = nullptr;
        PopupPause::Of(world) = nullptr;
    }

    engine::TweenAnimation* AddTween(engine::Node* node, const std::string& id, float duration,
                                     float delay = 0) {
        auto* t = node->AddComponent<engine::TweenAnimation>();
        t->id = id;
        t->duration = duration;
        t->delay = delay;
        t->animationType = engine::TweenAnimation::AnimationType::Value;
        t->endValueFloat = 1;
        return t;
    }
    // A panel node with its content as first child (inactive, as authored hidden) and a recorder.
    template <class T = PanelUI>
    T* MakePanel(float showSeconds, float hideSeconds) {
        engine::Node* node = world.CreateNode("Panel");
        engine::Node* content = node->CreateChild("Content");
        // Tweens must be in place before the panel component is added, because the panel gathers
        // its groups at that moment. A duration of 0 adds no tween and leaves that group empty.
        if (showSeconds > 0) AddTween(content, "show", showSeconds);
        if (hideSeconds > 0) AddTween(content, "hide", hideSeconds);
        content->SetActive(false);
        T* panel = node->AddComponent<T>();
        panel->onShow = [this] { calls.push_back("onShow"); };
        panel->onShowDone = [this] { calls.push_back("onShowDone"); };
        panel->onHide = [this] { calls.push_back("onHide"); };
        panel->onHideDone = [this] { calls.push_back("onHideDone"); };
        PanelUI::onPanelHide(world) = [this] { calls.push_back("onPanelHide"); };
        return panel;
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.6 s gives 36 frames,
    // enough to outlast a 0.5 s tween, which needs 30.
    void StepSeconds(double s) { world.StepFrames(static_cast<int>(s * 60 + 0.5)); }

    engine::World world;
    std::vector<std::string> calls;
};

TEST_F(PanelFixture, EmptyGroupsCompleteInsideShowAndHide) {
    PanelUI* panel = MakePanel(0, 0);
    panel->SShow();
    // An empty group finishes at once, so the done callback runs inside SShow before onShow is
    // raised. HHide below follows the same order, with the world's onPanelHide last.
    EXPECT_EQ(calls, (std::vector<std::string>{"onShowDone", "onShow"}));
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->panelGroup->IsActiveSelf());
    calls.clear();
    panel->HHide();
    EXPECT_EQ(calls, (std::vector<std::string>{"onHideDone", "onHide", "onPanelHide"}));
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->panelGroup->IsActiveSelf());
}

TEST_F(PanelFixture, WalksTheFourStatesAndIgnoresCallsThatDoNotMatch) {
    PanelUI* panel = MakePanel(0.5f, 0.5f);
    panel->HHide();  // hidden already
    EXPECT_TRUE(calls.empty());

    panel->SShow();  // Showing
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->panelGroup->IsActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"onShow"}));
    panel->SShow();
    EXPECT_EQ(calls.size(), 1u);
    StepSeconds(0.6);  // Shown
    EXPECT_EQ(calls.back(), "onShowDone");

    calls.clear();
    panel->HHide();  // Hiding: content stays until the hide group ends
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(panel->panelGroup->IsActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"onHide", "onPanelHide"}));
    StepSeconds(0.6);  // Hidden
    EXPECT_EQ(calls.back(), "onHideDone");
    EXPECT_FALSE(panel->panelGroup->IsActiveSelf());
}

TEST_F(PanelFixture, ShowDuringHidePausesTheHideAndHideDuringShowSkipsShowDone) {
    PanelUI* panel = MakePanel(0.5f, 0.5f);
    panel->SShow();
    StepSeconds(0.2);
    panel->HHide();
    // The interrupted show had 0.3 s left, so it would have raised onShowDone within this wait had
    // it kept running. The 0.5 s hide does end in it.
    StepSeconds(0.6);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onShowDone"), 0) << "the show was paused";
    EXPECT_EQ(calls.back(), "onHideDone");

    calls.clear();
    panel->SShow();
    StepSeconds(0.2);
    panel->HHide();
    StepSeconds(0.2);
    panel->SShow();  // during the hide
    auto* hideTween = panel->tmHide.longestTween.Get();
    ASSERT_NE(hideTween, nullptr);
    EXPECT_FALSE(hideTween->GetTween().IsPlaying());
    // Long enough for the hide's remaining 0.3 s as well, so a hide that was still running would
    // switch the content off here.
    StepSeconds(0.6);
    EXPECT_TRUE(panel->panelGroup->IsActiveSelf()) << "the paused hide never completes";
    EXPECT_EQ(calls.back(), "onShowDone");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onHideDone"), 0);
}

TEST_F(PanelFixture, GroupKeepsOnlyMatchingTweensAndTheFirstOfEqualEndsCarriesCompletion) {
    engine::Node* node = world.CreateNode("Panel");
    engine::Node* content = node->CreateChild("Content");
    engine::Node* a = content->CreateChild("A");
    engine::Node* b = content->CreateChild("B");
    // Ends at 0.2 + 0.3 = 0.5 s, level with the next tween, so the tie goes to the one found
    // first.
    auto* first = AddTween(a, "show", 0.3f, 0.2f);
    auto* second = AddTween(b, "show", 0.5f);  // same end time, found later
    auto* zero = AddTween(b, "show", 0);
    auto* off = AddTween(b, "show", 1);
    off->isActive = false;
    // The id match is case-sensitive. This tween and the inactive one last 1 s, so either would
    // become the longest if it were let into the group.
    auto* upper = AddTween(b, "Show", 1);
    auto* panel = node->AddComponent<PanelUI>();
    ASSERT_EQ(panel->tmShow.tweens.size(), 2u);
    EXPECT_EQ(panel->tmShow.longestTween.Get(), first);
    EXPECT_TRUE(first->hasOnComplete);
    EXPECT_FALSE(second->hasOnComplete);
    EXPECT_TRUE(first->isIndependentUpdate && !first->autoPlay && !first->autoKill && first->loops == 1);
    for (auto* untouched : {zero, off, upper}) {
        EXPECT_TRUE(untouched->autoPlay);
        EXPECT_FALSE(untouched->isIndependentUpdate);
    }
}

TEST_F(PanelFixture, PopupSetsAndClearsTheSinglePauseFlagAndDuplicatesDestroyThemselves) {
    bool paused = false;
    int writes = 0;
    PopupPause::Of(world) = [&](bool p) {
        paused = p;
        ++writes;
    };
    auto* popup = MakePanel<TestPopup>(0, 0);
    auto* other = MakePanel<TestPopup>(0, 0);
    // The node is about to be destroyed, so a weak handle is taken now; the raw pointer could not
    // be used to check it afterwards.
    engine::Weak<engine::Node> otherNode(other->GetNode());
    EXPECT_EQ(TestPopup::gInstance(world), popup);
    world.StepFrames(1);
    EXPECT_FALSE(otherNode) << "the duplicate destroyed its own node";
    EXPECT_EQ(TestPopup::gInstance(world), popup);

    popup->HHide();  // not showing: still unpauses
    EXPECT_FALSE(paused);
    EXPECT_EQ(writes, 1);
    popup->SShow();
    EXPECT_TRUE(paused);
    popup->SShow();  // already showing: still pauses
    // One write from the hide, then one from each of the two shows: the pause hook is called even
    // when the panel's own state does not change.
    EXPECT_EQ(writes, 3);
    popup->HHide();
    EXPECT_FALSE(paused);

    world.Destroy(popup->GetNode());
    world.StepFrames(1);
    EXPECT_EQ(TestPopup::gInstance(world), nullptr);
}

}  // namespace
