/*
 * Exercises the static helpers that lay out, destroy and find child nodes, fade an audio source
 * and simplify collider paths. Each test builds its own World, so nothing carries over from one
 * test to the next. The helpers act directly on objects made in that world, and the result is read
 * back from those same objects. Where an effect is spread over time or put off to the end of the
 * frame, the test steps the world before it looks again.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "lib/zanth/extension/AudioSourceExtension.h"
#include "lib/zanth/extension/PolygonColliderExtension.h"
#include "lib/zanth/extension/TransformExtension.h"

using namespace engine;
using lib::zanth::Extension::AudioSourceExtension;
using lib::zanth::Extension::NodeExtension;
using lib::zanth::Extension::PolygonColliderExtension;
using lib::zanth::Extension::TransformExtension;

// The first child sits at -(children - 1) / 2 * space: 5 children 1.5 apart start at -3, and a
// single child lands on 0.
TEST(TransformExtension, RowIsCentredOnTheParent) {
    World world{WorldConfig{}};
    struct Case {
        int children;
        float space;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{3, 2, {-2, 0, 2}}, Case{1, 2, {0}}, Case{5, 1.5f, {-3, -1.5f, 0, 1.5f, 3}}}) {
        Node* row = world.CreateNode("row");
        // Starting away from the row shows that both x and y are written, not just x.
        for (int i = 0; i < c.children; ++i) row->CreateChild("c")->SetLocalPosition({9, 9, 9});
        TransformExtension::RepositionChildHorizontal(row, c.space);
        for (int i = 0; i < c.children; ++i) {
            EXPECT_FLOAT_EQ(row->GetChild(static_cast<size_t>(i))->GetLocalPosition().x,
                            c.xs[static_cast<size_t>(i)]);
            EXPECT_FLOAT_EQ(row->GetChild(static_cast<size_t>(i))->GetLocalPosition().y, 0);
        }
    }
}

TEST(TransformExtension, DestroyedChildrenStillCountUntilTheFrameEnds) {
    World world{WorldConfig{}};
    Node* row = world.CreateNode("row");
    for (int i = 0; i < 3; ++i) row->CreateChild("c");
    TransformExtension::DestroyAllChildren(row);
    // Code that counts or indexes children right after DestroyAllChildren still meets the old
    // ones.
    EXPECT_EQ(row->GetChildCount(), 3u);
    world.StepFrames(1);
    EXPECT_EQ(row->GetChildCount(), 0u);
}

TEST(NodeExtension, ChildByNameAndPath) {
    World world{WorldConfig{}};
    Node* root = world.CreateNode("root");
    Node* deep = root->CreateChild("a")->CreateChild("b");
    EXPECT_EQ(NodeExtension::GetChildWithName(root, "a/b"), deep);
    // "b" exists, but one level further down: a bare name matches direct children and does not
    // search the subtree.
    EXPECT_EQ(NodeExtension::GetChildWithName(root, "b"), nullptr);
    EXPECT_EQ(NodeExtension::GetChildWithName(nullptr, "a"), nullptr);
}

TEST(AudioSourceExtension, FadesInStepsOfTwoHundredthsEveryTenthOfASecond) {
    World world{WorldConfig{}};
    auto* src = world.CreateNode("music")->AddComponent<AudioSource>();
    src->SetVolume(1);
    AudioSourceExtension::SmoothVolume(src, 0.5f, 0.01f);
    EXPECT_NEAR(src->GetVolume(), 0.98f, 1e-5);  // the first step is taken at once
    world.StepFrames(6);                         // 0.1 s later, the next
    EXPECT_NEAR(src->GetVolume(), 0.96f, 1e-5);
    // From 0.96 to 0.5 takes 23 more steps, or 2.3 s; the spare time up to 3 s shows that the fade
    // stops at its target.
    world.StepFrames(60 * 3);
    EXPECT_FLOAT_EQ(src->GetVolume(), 0.5f);
}

TEST(PolygonColliderExtension, OptimizeSimplifiesEveryPath) {
    World world{WorldConfig{}};
    auto* col = world.CreateNode("bar")->AddComponent<PolygonCollider2D>();
    col->SetPathCount(2);
    // The second point is 0.001 off the straight line between its neighbours, well under the
    // tolerance of 0.1, so five points become four. The triangle in path 1 has nothing to lose.
    col->SetPath(0, {{0, 0}, {1, 0.001f}, {2, 0}, {2, 1}, {0, 1}});
    col->SetPath(1, {{5, 5}, {6, 5}, {6, 6}});
    PolygonColliderExtension::Optimize(col, 0.1f);
    EXPECT_EQ(col->GetPath(0).size(), 4u);
    EXPECT_EQ(col->GetPath(1).size(), 3u);
    // A tolerance of 0 removes nothing more, and the point dropped before does not come back.
    PolygonColliderExtension::Optimize(col, 0);
    EXPECT_EQ(col->GetPath(0).size(), 4u);
}
