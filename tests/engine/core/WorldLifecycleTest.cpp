/*
 * Checks the order and timing of what a World does to its contents: component hooks, deferred
 * destruction, scene loads, prefab copies and per-world slots. Each test builds its own World,
 * changes it between or during frames and advances it with StepFrames. Test components report
 * through a shared journal, whose order is compared, or through update counters. Weak handles show
 * whether a node is really gone, since a raw pointer could not be asked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Records every hook into a shared journal.
struct Journal {
    // One list for several components, so it shows the order between them as well as within one.
    std::vector<std::string> lines;
};

class Recorder : public Component {
public:
    Recorder(Journal* j, std::string tag) : _j(j), _tag(std::move(tag)) {}
    void Awake() override { _j->lines.push_back(_tag + ".Awake"); }
    void OnEnable() override { _j->lines.push_back(_tag + ".OnEnable"); }
    void Start() override { _j->lines.push_back(_tag + ".Start"); }
    // Counted and not journaled, so the expected lines do not depend on how many frames were
    // stepped.
    void Update() override { ++updates; }
    void OnDisable() override { _j->lines.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { _j->lines.push_back(_tag + ".OnDestroy"); }
    int updates = 0;

private:
    Journal* _j;
    std::string _tag;
};

}  // namespace

TEST(WorldLifecycle, DetachedTreeWakesParentFirstOnAdoptAndStartsNextFrame) {
    World world{WorldConfig{}};
    Journal j;
    auto root = Node::Create("root");
    root->AddComponent<Recorder>(&j, "root");
    root->CreateChild("child")->AddComponent<Recorder>(&j, "child");
    EXPECT_TRUE(j.lines.empty()) << "a detached tree runs no hook";
    // Adopt takes over the detached tree and runs the hooks before it returns. A node gets both
    // Awake and OnEnable before its child gets either.
    world.Adopt(std::move(root));
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    // Start waits for the first frame and keeps the same order, so the child's comes last.
    world.StepFrames(1);
    EXPECT_EQ(j.lines.back(), "child.Start");
}

TEST(WorldLifecycle, DestroyedNodeIsAbsentAfterTheFrameAndHooksRunOnce) {
    World world{WorldConfig{}};
    Journal j;
    Node* n = world.CreateNode("doomed");
    auto* rec = n->AddComponent<Recorder>(&j, "r");
    Weak<Node> weakNode(n);
    Weak<Recorder> weakRec(rec);
    world.StepFrames(1);
    world.Destroy(n);
    EXPECT_TRUE(weakNode) << "destruction is deferred to the end of the frame";
    // The node can still be used here, because it is freed during the next step.
    EXPECT_TRUE(n->IsDestroyQueued());
    world.Destroy(n);  // a second call changes nothing
    world.StepFrames(1);
    EXPECT_FALSE(weakNode);
    EXPECT_FALSE(weakRec);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.OnDestroy"), 1);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST(WorldLifecycle, InactiveNodeSleepsUntilActivated) {
    World world{WorldConfig{}};
    Journal j;
    auto tree = Node::Create("panel");
    tree->SetActive(false);
    auto* rec = tree->AddComponent<Recorder>(&j, "p");
    world.Adopt(std::move(tree));
    world.StepFrames(2);
    EXPECT_TRUE(j.lines.empty());
    // Waking late gives the same three hooks in the same order as an active node, and the first
    // Update falls in the same frame as Start.
    rec->GetNode()->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start"}));
    EXPECT_EQ(rec->updates, 1);
    rec->GetNode()->SetActive(false);
    // OnDisable runs inside SetActive, not in the next frame.
    EXPECT_EQ(j.lines.back(), "p.OnDisable");
    world.StepFrames(1);
    EXPECT_EQ(rec->updates, 1);
}

TEST(WorldLifecycle, ReparentKeepsWorldPositionAndAngle) {
    World world{WorldConfig{}};
    Node* a = world.CreateNode("a");
    a->SetLocalPosition({2, 3, 0});
    a->SetLocalEulerAngles({0, 0, 90});
    Node* b = world.CreateNode("b");
    b->SetLocalPosition({5, -1, 0});
    b->SetLocalEulerAngles({0, 0, 30});
    // True asks to keep the world pose, so the local one is recomputed. The offset (5,-1) - (2,3)
    // = (3,-4), turned back by 90 degrees, becomes (-4,-3), and the local angle becomes 30 - 90 =
    // -60.
    b->SetParent(a, true);
    EXPECT_NEAR(b->GetPosition().x, 5, 1e-4);
    EXPECT_NEAR(b->GetPosition().y, -1, 1e-4);
    EXPECT_NEAR(b->GetWorldAngleZ(), 30, 1e-3);
    EXPECT_EQ(b->GetParent(), a);
}

TEST(WorldLifecycle, SceneReloadFreesSceneNodesAndKeepsSurvivors) {
    World world{WorldConfig{}};
    int builds = 0;
    world.GetScenes().Register("GameScene", [&](World& w) {
        ++builds;
        w.CreateNode("board");
    });
    // Outside a frame the scene is built before LoadScene returns, so its first root can be read
    // just below.
    ASSERT_TRUE(world.GetScenes().LoadScene("GameScene"));
    Node* keeper = world.CreateNode("manager");
    // Without this mark the keeper would be freed along with the board.
    world.DontDestroyOnLoad(keeper);
    // Taken before the reload: the index would find a node of the new scene afterwards. The board
    // comes first, as it was made before the keeper.
    Weak<Node> board(world.GetRoots()[0].get());
    Weak<Node> kept(keeper);
    world.GetScenes().LoadScene("GameScene");
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(board);
    EXPECT_TRUE(kept);
    // An unknown name is refused with false.
    EXPECT_FALSE(world.GetScenes().LoadScene("Missing"));
}

TEST(WorldLifecycle, ReloadRequestedDuringAFrameHappensAtItsEnd) {
    World world{WorldConfig{}};
    world.GetScenes().Register("S", [](World& w) { w.CreateNode("x"); });
    world.GetScenes().LoadScene("S");
    struct Reloader : Component {
        // The caller's own node belongs to the scene being replaced, so freeing it at once would
        // pull it away under its running Update.
        void Update() override { GetWorld().GetScenes().LoadScene("S"); }
    };
    world.GetRoots()[0]->AddComponent<Reloader>();
    Weak<Node> before(world.GetRoots()[0].get());
    world.StepFrames(1);  // Start, then the Update that asks for the reload
    EXPECT_FALSE(before);
    EXPECT_EQ(world.GetRoots().size(), 1u);
    // The first load and one reload. The builder makes a bare node without a Reloader, so the new
    // scene does not ask again.
    EXPECT_EQ(world.GetScenes().LoadCount(), 2);
}

TEST(WorldLifecycle, BackgroundLoadCompletesLater) {
    World world{WorldConfig{}};
    world.GetScenes().Register("GameScene", [](World& w) { w.CreateNode("board"); });
    auto op = world.GetScenes().LoadSceneAsync("GameScene");
    EXPECT_FALSE(op->IsDone());
    int frames = 0;
    // The limit of ten frames ends the loop with a failed check if the load never completes.
    while (!op->IsDone() && frames < 10) {
        world.StepFrames(1);
        ++frames;
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_GE(frames, 1);
    EXPECT_EQ(world.GetScenes().GetActiveSceneName(), "GameScene");
}

TEST(WorldLifecycle, BackgroundLoadWaitsForItsContent) {
    World world{WorldConfig{}};
    world.GetScenes().Register("GameScene", [](World& w) { w.CreateNode("board"); });
    bool arrived = false;
    // The flag is captured by reference, so the scene manager sees the change made further down.
    world.GetScenes().SetContentReady([&arrived] { return arrived; });
    auto op = world.GetScenes().LoadSceneAsync("GameScene");
    // Thirty frames are well beyond the ten allowed in the test above, so it is the missing
    // content that holds the load back.
    world.StepFrames(30);
    EXPECT_FALSE(op->IsDone());
    EXPECT_LT(op->GetProgress(), 1.0f);
    EXPECT_NE(world.GetScenes().GetActiveSceneName(), "GameScene");
    arrived = true;
    // Once the content is there, a single frame completes the load.
    world.StepFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.GetScenes().GetActiveSceneName(), "GameScene");
}

TEST(WorldLifecycle, TemplatesInstantiateFreshCopies) {
    World world{WorldConfig{}};
    // The factory returns a detached tree and runs again for each copy, so the two slots share no
    // nodes.
    world.GetResources().RegisterPrefab("GameplayComponents/HoleSlot", [](World&) {
        auto n = Node::Create("HoleSlot");
        n->CreateChild("visual");
        return n;
    });
    Node* parent = world.CreateNode("row");
    Node* a = world.GetResources().Instantiate("GameplayComponents/HoleSlot", parent);
    Node* b = world.GetResources().Instantiate("GameplayComponents/HoleSlot", parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->GetChildCount(), 2u);
    EXPECT_EQ(a->GetChildCount(), 1u);
    // An unknown prefab yields null, and the error text names it.
    EXPECT_EQ(world.GetResources().Instantiate("Nope"), nullptr);
    EXPECT_NE(world.GetResources().LastError().find("Nope"), std::string::npos);
}

namespace {
// A slot that writes its own end into the journal.
struct Noted {
    Journal* journal = nullptr;
    std::string tag;
    // A slot without a journal is freed silently, which covers the one created in the other world.
    ~Noted() {
        if (journal) journal->lines.push_back(tag + ".freed");
    }
};
// Slots are kept by type, so this empty subclass gets a slot of its own and inherits the
// destructor that reports it.
struct OtherNoted : Noted {};
class FreedMark : public Component {
public:
    explicit FreedMark(Journal* j) : _j(j) {}
    // Reports from the destructor and not from OnDestroy, so the line marks when the memory is
    // released.
    ~FreedMark() override { _j->lines.push_back("node.freed"); }

private:
    Journal* _j;
};
}  // namespace

TEST(WorldLifecycle, SlotsAreMadeOncePerWorldAndFreedAfterTheNodesNewestFirst) {
    // Declared outside the block, because the destructors that run at its end still write here.
    Journal j;
    {
        World world{WorldConfig{}};
        World other{WorldConfig{}};
        // The first call creates the slot, and later calls return the same object, so the journal
        // and the tag land in one place.
        world.Slot<Noted>().journal = &j;
        world.Slot<Noted>().tag = "first";
        world.Slot<OtherNoted>().journal = &j;
        world.Slot<OtherNoted>().tag = "second";
        EXPECT_EQ(&world.Slot<Noted>(), world.FindSlot<Noted>());
        EXPECT_EQ(world.Slot<Noted>().tag, "first");
        // FindSlot only looks and creates nothing; the Slot call below then makes one with default
        // values.
        EXPECT_EQ(other.FindSlot<Noted>(), nullptr) << "another world has its own slots";
        EXPECT_EQ(other.Slot<Noted>().journal, nullptr);
        world.CreateNode("mark")->AddComponent<FreedMark>(&j);
    }
    // The nodes go first, so a component may still use its world's slots while it is destroyed.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"node.freed", "second.freed", "first.freed"}));
}

namespace {

// Runs a step of its own in its Update, then counts the Update.
class Actor : public Component {
public:
    std::function<void()> act;
    int updates = 0;
    void Update() override {
        // Counted before the step runs, so the Update that switches the others is included.
        ++updates;
        if (act) act();
    }
};

}  // namespace

// The passes keep the components they call from frame to frame; a hook that switches others on or off
// must still be seen by the rest of the same pass, as in a pass that asks every component.
TEST(WorldLifecycle, APassSeesWhatItsHooksSwitchOnOrOff) {
    World world{WorldConfig{}};
    // Updates run in order of creation, so "before" has had its turn when the actor acts, while
    // "off" and "on" are still to come.
    auto make = [&](const char* name) { return world.CreateNode(name)->AddComponent<Actor>(); };
    Actor* before = make("before");
    Actor* actor = make("actor");
    Actor* off = make("off");
    Actor* on = make("on");
    world.StepFrames(2);  // all started, each updated twice
    // One is switched off by its component and the other by its node, as both ways must leave the
    // pass.
    before->SetEnabled(false);
    on->GetNode()->SetActive(false);
    world.StepFrames(1);
    ASSERT_EQ(before->updates, 2);
    ASSERT_EQ(on->updates, 2);

    // The step clears itself at the end, so the switching happens in a single frame.
    actor->act = [&] {
        before->SetEnabled(true);        // already passed this frame: its next Update is the next frame
        off->SetEnabled(false);          // not yet reached: skipped from this frame on
        on->GetNode()->SetActive(true);  // not yet reached and started before: updated this frame
        actor->act = nullptr;
    };
    world.StepFrames(1);
    EXPECT_EQ(before->updates, 2);
    EXPECT_EQ(off->updates, 3);
    EXPECT_EQ(on->updates, 3);
    world.StepFrames(1);
    EXPECT_EQ(before->updates, 3);
    EXPECT_EQ(off->updates, 3);
    EXPECT_EQ(on->updates, 4);
    // The actor was never switched off: 2 + 1 + 1 + 1 frames give five updates.
    EXPECT_EQ(actor->updates, 5);
}
