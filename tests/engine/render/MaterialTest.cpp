/*
 * Checks that sprite renderers can share one material until GetMaterial is called, which gives the
 * calling renderer its own copy. The tests compare pointers to see who shares what, and colours to
 * see that a change stays within one renderer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::Material;
using engine::SpriteRenderer;

TEST(MaterialInstance, CopiedOnFirstUseSoSharedMaterialStaysUntouched) {
    engine::World world(engine::WorldConfig{});
    auto shared = std::make_shared<Material>("Glass");
    shared->SetColor("_Color1", {0.5f, 0.5f, 0.5f, 1});
    auto* a = world.CreateNode("barA")->AddComponent<SpriteRenderer>();
    auto* b = world.CreateNode("barB")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(a->GetSharedMaterial(), b->GetSharedMaterial());

    const Color red{1, 0.5f, 0.5f, 0.7f}, blue{0.5f, 0.5f, 1, 0.7f};
    a->GetMaterial()->color = red;
    b->GetMaterial()->color = blue;
    EXPECT_NE(a->GetMaterial(), b->GetMaterial());
    EXPECT_EQ(a->GetMaterial(), a->GetMaterial());  // one instance per renderer, not one per call
    EXPECT_EQ(a->GetMaterial()->color, red);
    EXPECT_EQ(b->GetMaterial()->color, blue);
    EXPECT_EQ(a->GetMaterial()->GetColor("_Color1"), (Color{0.5f, 0.5f, 0.5f, 1}));  // properties copied
    EXPECT_EQ(shared->color, Color::White());
    // Only the local variable still holds the shared material: both renderers let go of it when
    // they got their instances, and the copies keep no reference to it.
    EXPECT_EQ(shared.use_count(), 1);
    // The instance is what the renderer now shares.
    EXPECT_EQ(a->GetSharedMaterial(), a->GetMaterial());

    // Assigning a shared material again drops the instance; the next GetMaterial copies anew.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->GetSharedMaterial(), shared);
    EXPECT_NE(a->GetMaterial(), shared);
    // White, not red: the colour set on the dropped instance does not carry over to the new copy.
    EXPECT_EQ(a->GetMaterial()->color, Color::White());
}

TEST(MaterialInstance, RendererWithoutMaterialGetsADefaultInstance) {
    engine::World world(engine::WorldConfig{});
    auto* r = world.CreateNode("r")->AddComponent<SpriteRenderer>();
    // Has to be asked before GetMaterial, which creates the instance.
    EXPECT_EQ(r->GetSharedMaterial(), nullptr);
    ASSERT_NE(r->GetMaterial(), nullptr);
    EXPECT_EQ(r->GetMaterial()->GetColor("_Color2"), Color::White());  // unset property
    // Reading the unset property above returned white without adding it.
    EXPECT_FALSE(r->GetMaterial()->HasProperty("_Color2"));
}

}  // namespace
