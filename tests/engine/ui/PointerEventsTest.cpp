/*
 * Checks which node receives pointer events and in what order, by building small UI trees and
 * comparing what was hit or delivered. Recorder components append "phase:node" strings to one
 * journal owned by the fixture, so a single vector comparison covers both the recipients and their
 * order. The raycast tests force a layout and then ask Hit for the name under a point. The event
 * tests send input through the world and read the journal afterwards. Points are written in canvas
 * units and converted to screen positions just before use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"

using engine::Node;
using engine::PointerEventData;
using engine::UIRect;
using engine::Vec2;
using uitest::ExpectNear;

namespace {

// Writes "down:Node", "up:Node", "click:Node" into a shared journal.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    // Note writes through this pointer without a check, so it must be set before the first event
    // arrives.
    std::vector<std::string>* journal = nullptr;
    // Called after the journal entry is written, so a reaction that destroys or hides its own node
    // cannot lose the event that triggered it.
    std::function<void(const std::string&)> react;
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

private:
    void Note(const std::string& what, const PointerEventData& e) {
        // A copy, so tests can read the event once it is over. Each event overwrites the one
        // before; after a full tap this holds the click.
        last = e;
        journal->push_back(what + ":" + GetName());
        if (react) react(what);
    }
};

// Only clicks.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerClick(const PointerEventData&) override { journal->push_back("click:" + GetName()); }
};

class PointerEventsTest : public uitest::UIFixture {
protected:
    // A button: a solid image with a recorder.
    Recorder* Button(Node* parent, const std::string& name, UIRect rect) {
        auto* img = ui.CreateImage(parent, name, "", rect);
        auto* r = img->GetNode()->AddComponent<Recorder>();
        r->journal = &journal;
        return r;
    }
    // Raycast takes screen positions, hence the conversion. A miss comes back as an empty string,
    // so the graphics in these tests need non-empty names to be told apart from one.
    std::string Hit(Vec2 at) {
        engine::Graphic* g = UI().Raycast(UI().CanvasToScreen(at));
        return g ? g->GetName() : "";
    }
    std::vector<std::string> journal;
};

TEST_F(PointerEventsTest, RaycastPicksTheTopmostEligibleGraphic) {
    ui.CreateImage(Root(), "Back", "", UIRect::Centered({0, 0}, {400, 400}));
    auto* front = ui.CreateImage(Root(), "Front", "", UIRect::Centered({0, 0}, {200, 200}));
    UI().ForceLayout();
    // Front covers x from -100 to 100 and Back from -200 to 200, so 150 lies on Back alone and 300
    // on neither. At 0 both match and the later sibling wins.
    EXPECT_EQ(Hit({0, 0}), "Front");
    EXPECT_EQ(Hit({150, 0}), "Back");
    EXPECT_EQ(Hit({300, 0}), "");
    EXPECT_FALSE(UI().IsPointerOverUI(UI().CanvasToScreen({300, 0})));

    front->raycastTarget = false;
    EXPECT_EQ(Hit({0, 0}), "Back");
    // Put back before the group is added, so the next "Back" result can only come from the group.
    front->raycastTarget = true;

    auto* group = front->GetNode()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(Hit({0, 0}), "Back");
    group->SetEnabled(false);  // a disabled group gates nothing
    EXPECT_EQ(Hit({0, 0}), "Front");

    front->GetNode()->SetActive(false);
    EXPECT_EQ(Hit({0, 0}), "Back");
}

// Raycasts keep each canvas tree's walk between changes: every change below must show in the next one.
TEST_F(PointerEventsTest, RaycastSeesTheTreeAsItIsNow) {
    auto* panel = ui.CreateRect(Root(), "Panel", UIRect::Centered({0, 0}, {400, 400}));
    auto* inner = ui.CreateImage(panel->GetNode(), "Inner", "", UIRect::Centered({0, 0}, {100, 100}));
    auto* side = ui.CreateImage(Root(), "Side", "", UIRect::Centered({300, 0}, {100, 100}));
    UI().ForceLayout();
    EXPECT_EQ(Hit({0, 0}), "Inner");

    // A group that stops raycasts stops them below its node only: the next sibling tree still takes them.
    panel->GetNode()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(Hit({0, 0}), "");
    EXPECT_EQ(Hit({300, 0}), "Side");

    auto* late = ui.CreateImage(Root(), "Late", "", UIRect::Centered({300, 0}, {100, 100}));
    UI().ForceLayout();
    EXPECT_EQ(Hit({300, 0}), "Late");
    // No layout is forced from here on: disabling, reparenting and destroying must each show in
    // the very next raycast.
    late->SetEnabled(false);
    EXPECT_EQ(Hit({300, 0}), "Side");

    // Side is centred at 300, yet Inner is still expected at the origin, so this move has to keep
    // its place on the canvas while changing its parent.
    inner->GetNode()->SetParent(side->GetNode(), true);  // out from under the group
    EXPECT_EQ(Hit({0, 0}), "Inner");
    world.DestroyImmediate(inner->GetNode());
    EXPECT_EQ(Hit({0, 0}), "");
}

TEST_F(PointerEventsTest, HigherCanvasWinsAndHiddenCanvasIsSkipped) {
    engine::Canvas* overlay = ui.CreateCanvas("Overlay", 10);
    ui.CreateImage(overlay->GetNode(), "Dim", "", UIRect::Stretch());
    // Created later but sorted below the overlay.
    ui.CreateImage(Root(), "Board", "", UIRect::Stretch());
    UI().ForceLayout();
    EXPECT_EQ(Hit({0, 0}), "Dim");
    overlay->GetNode()->SetActive(false);
    EXPECT_EQ(Hit({0, 0}), "Board");
    overlay->GetNode()->SetActive(true);
    // The order is changed on a live canvas and must count at once; at -1 the overlay falls
    // beneath the canvas holding Board.
    overlay->sortingOrder = -1;
    EXPECT_EQ(Hit({0, 0}), "Board");
}

TEST_F(PointerEventsTest, TapDeliversDownUpClickInOrderAndBubbles) {
    Recorder* button = Button(Root(), "Play", UIRect::Centered({0, 0}, {300, 120}));
    // The label is hit first; it has no handler, so the button gets the events.
    ui.CreateText(button->GetNode(), "Label", "PLAY", 48, UIRect::Stretch());
    // An off-centre point, so positions left at zero would fail the checks below.
    Tap({10, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"down:Play", "up:Play", "click:Play"}));
    // Bubbling sets these two apart: pressedNode is the node whose handler took the press, hitNode
    // the graphic under the pointer.
    EXPECT_EQ(button->last.pressedNode, button->GetNode());
    EXPECT_EQ(button->last.hitNode->GetName(), "Label");
    ExpectNear(button->last.canvasPosition, {10, 10});
    ExpectNear(button->last.position, UI().CanvasToScreen({10, 10}));
}

TEST_F(PointerEventsTest, ReleaseElsewhereGivesUpButNoClick) {
    Button(Root(), "A", UIRect::Centered({-200, 0}, {100, 100}));
    Button(Root(), "B", UIRect::Centered({200, 0}, {100, 100}));
    // The up event follows the pressed node, not the one under the release point, so B hears
    // nothing. A click needs press and release to land on the same node.
    Drag({-200, 0}, {200, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A", "up:A"}));
    journal.clear();
    Drag({-200, 0}, {0, 500});  // released over nothing
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A", "up:A"}));
}

TEST_F(PointerEventsTest, ClickHandlerOnParentOfDownHandler) {
    auto* card = ui.CreateImage(Root(), "Card", "", UIRect::Centered({0, 0}, {400, 400}));
    auto* clicks = card->GetNode()->AddComponent<ClickOnly>();
    clicks->journal = &journal;
    // Nothing here handles down or up, and the click must still arrive. The card reaches 200 from
    // its centre, so 150 is inside it.
    Tap({150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"click:Card"}));
}

TEST_F(PointerEventsTest, SwitchedOffInputDeliversNothing) {
    Button(Root(), "A", UIRect::Centered({0, 0}, {100, 100}));
    UI().SetInputEnabled(false);
    Tap({0, 0});
    EXPECT_TRUE(journal.empty());

    // Switching off between press and release drops the press.
    UI().SetInputEnabled(true);
    // Queued by hand instead of through Tap, so that input can be switched off in the frame
    // between press and release.
    world.GetInput().QueuePointerDown(UI().CanvasToScreen({0, 0}));
    world.StepFrames(1);
    UI().SetInputEnabled(false);
    world.GetInput().QueuePointerUp(UI().CanvasToScreen({0, 0}));
    world.StepFrames(1);
    UI().SetInputEnabled(true);
    // One more frame with input back on, to show that the missed release is not delivered late.
    world.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A"}));

    journal.clear();
    Tap({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A", "up:A", "click:A"}));
}

TEST_F(PointerEventsTest, NonInteractableGroupBlocksButDeliversNothing) {
    Button(Root(), "Under", UIRect::Centered({0, 0}, {400, 400}));
    Recorder* over = Button(Root(), "Over", UIRect::Centered({0, 0}, {100, 100}));
    // Only interactable is cleared, so Over still takes the hit. The tap must then be swallowed,
    // not passed on to Under behind it.
    over->GetNode()->AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap({0, 0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerEventsTest, HandlerMayDestroyOrHideDuringTheEvent) {
    Recorder* a = Button(Root(), "A", UIRect::Centered({0, 0}, {100, 100}));
    a->react = [&](const std::string& what) {
        // Once the node is destroyed on the press, neither the up nor the click may reach it.
        if (what == "down") world.Destroy(a->GetNode());
    };
    Tap({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A"}));

    journal.clear();
    Recorder* b = Button(Root(), "B", UIRect::Centered({0, 0}, {100, 100}));
    b->react = [&](const std::string& what) {
        if (what == "up") b->GetNode()->SetActive(false);  // a popup closing itself
    };
    // Press and release hit the same node, but it is inactive by the time the click is due, so the
    // click is dropped.
    Tap({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"down:B", "up:B"}));
}

TEST_F(PointerEventsTest, PressAndReleaseInOneFrameClick) {
    Button(Root(), "A", UIRect::Centered({0, 0}, {100, 100}));
    // Both events wait in the queue for a single frame, which must work through them in order and
    // not just look at the final pointer state.
    world.GetInput().QueuePointerDown(UI().CanvasToScreen({0, 0}));
    world.GetInput().QueuePointerUp(UI().CanvasToScreen({0, 0}));
    world.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A", "up:A", "click:A"}));
}

TEST_F(PointerEventsTest, NodesBuiltBetweenFramesAreHitWhereTheyWillBeDrawn) {
    // No layout is forced here. The button hangs from the (1, 1) corner, so its place is known
    // only after layout, and the tap must be tested against that place.
    Recorder* a = Button(Root(), "A", UIRect::Anchored({1, 1}, {-10, -10}, {100, 100}));
    world.GetInput().QueueTap(UI().CanvasToScreen({480, 900}));
    world.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"down:A", "up:A", "click:A"}));
    EXPECT_EQ(a->last.hitNode, a->GetNode());
}

}  // namespace
