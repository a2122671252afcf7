#pragma once
// Draws one sprite at its node: tinted by its colour times its material's colour, mirrored by flipX/Y,
// and, in Sliced mode, drawn at `size` world units with its 9-slice borders kept (boxes widen that way).
// A material with layers draws its stack instead of the single sprite.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer, public ColorTarget {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{0, 0};  // Sliced mode: drawn size in world units; zero means the sprite's own size

    // Looks the sprite up in the world's registry; an unknown name leaves no sprite.
    void SetSprite(const std::string& name);
    // The size drawn in Sliced mode (size, or the sprite's own size while size is zero).
    Vec2 GetDrawSize() const;

    // The material as assigned, shared with whoever else holds it (null: the default look).
    std::shared_ptr<Material> GetSharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, copied from the shared one on first use.
    std::shared_ptr<Material> GetMaterial();

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    void Draw(RenderContext& ctx) override;

private:
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

}  // namespace engine
