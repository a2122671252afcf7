/*
 * Checks the order in which renderers are collected for drawing, using small node trees whose
 * renderers draw nothing. A renderer's key lists the orders of its enclosing groups from the
 * outside in, then its own order. Keys are compared number by number, and equal keys keep the
 * order of the hierarchy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"

namespace {

using engine::Node;
using engine::RenderSystem;

struct Probe : engine::Renderer {
    explicit Probe(int order) { sortingOrder = order; }
    void Draw(engine::RenderContext&) override {}
};

class SortingTest : public ::testing::Test {
protected:
    engine::World world{engine::WorldConfig{}};

    Node* Group(Node* n, int order) {
        n->AddComponent<engine::SortingGroup>()->sortingOrder = order;
        return n;
    }
    // Without a parent the node becomes a root, and its place among the roots follows the order of
    // creation.
    Node* Add(const std::string& name, int order, Node* parent = nullptr) {
        Node* n = world.CreateNode(name, parent);
        n->AddComponent<Probe>(order);
        return n;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (auto* r : RenderSystem::CollectSorted(world)) out.push_back(r->GetName());
        return out;
    }
};

TEST_F(SortingTest, GroupsSortAsUnitsAndTiesKeepHierarchyOrder) {
    // A group of order 1 holds a high and a low renderer; outside it, plain renderers of orders 2 and 0.
    Node* bar = Group(world.CreateNode("barGroup"), 1);
    Add("barGlass", 5, bar);
    Add("barShadow", -3, bar);
    Add("loose2", 2);
    Add("loose0a", 0);
    // A nested group inside group 0: its renderers sort by (0, 2, own).
    Node* box = Group(world.CreateNode("boxGroup"), 0);
    Node* lid = Group(world.CreateNode("lidGroup", box), 2);
    Add("lid", -100, lid);
    Add("boxBody", 10, box);
    Add("loose0b", 0);

    // Keys: loose0a [0], loose0b [0], boxBody [0,10], lid [0,2,-100], barShadow [1,-3], barGlass [1,5],
    // loose2 [2].
    EXPECT_EQ(Order(), (std::vector<std::string>{"loose0a", "loose0b", "lid", "boxBody", "barShadow",
                                                 "barGlass", "loose2"}));
    // Root 3 is boxGroup, after barGroup, loose2 and loose0a. Its first child is lidGroup, made
    // before boxBody, and the first child of that is lid.
    EXPECT_EQ(RenderSystem::SortKey(*world.GetRoots()[3]->GetChild(0)->GetChild(0)->GetComponent<Probe>()),
              (std::vector<int>{0, 2, -100}));
}

TEST_F(SortingTest, HiddenRenderersAndDisabledGroupsDoNotCount) {
    Node* g = Group(world.CreateNode("group"), 9);
    Add("inGroup", 0, g);
    Add("plain", 1);
    Add("disabled", 0)->GetComponent<Probe>()->SetEnabled(false);
    Add("inactive", 0)->SetActive(false);
    // The group's 9 leads the key, so [1] comes before [9,0] although inGroup's own order is the
    // lower one.
    EXPECT_EQ(Order(), (std::vector<std::string>{"plain", "inGroup"}));

    g->GetComponent<engine::SortingGroup>()->SetEnabled(false);
    // With the group disabled its 9 drops out of the key, leaving [0] against [1], and the order
    // flips.
    EXPECT_EQ(Order(), (std::vector<std::string>{"inGroup", "plain"}));
}

}  // namespace
