/*
 * Turns a sprite, a colour and an optional material into DrawSprite calls: one for the plain
 * sprite, or one for each material layer whose sprite is found. The material pointer is shared
 * until GetMaterial swaps in a private copy, and _ownsMaterial tells which of the two is held.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRegistry.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& name) {
    sprite = HasWorld() ? GetWorld().GetSprites().Get(name) : nullptr;
}

Vec2 SpriteRenderer::GetDrawSize() const {
    // One nonzero component is enough: a size of {2, 0} is returned as it stands, with zero
    // height.
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->Size() : Vec2{};
}

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Clearing the flag makes the next GetMaterial copy again, so edits to its result leave this
    // shared material alone.
    _ownsMaterial = false;
}

std::shared_ptr<Material> SpriteRenderer::GetMaterial() {
    if (!_ownsMaterial) {
        auto copy = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        copy->name += " (Instance)";
        _material = std::move(copy);
        _ownsMaterial = true;
    }
    return _material;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    const Material* mat = _material.get();
    const Color base = mat && mat->multipliesColor ? color * mat->color : color;
    // Layer tints are multiplied from base, so zero alpha here ends the whole stack.
    if (base.a <= 0) return;
    SpriteDrawOptions opt;
    opt.flipX = flipX;
    opt.flipY = flipY;
    if (drawMode == SpriteDrawMode::Sliced) {
        opt.sliced = true;
        opt.size = GetDrawSize();
    }
    const Affine2 toScreen = LocalToScreen(ctx);
    if (!mat || mat->layers.empty()) {
        if (sprite) ctx.device.DrawSprite(*sprite, toScreen, base, opt);
        return;
    }
    const SpriteRegistry& sprites = ctx.world.GetSprites();
    for (const MaterialLayer& layer : mat->layers) {
        const Sprite* s = layer.sprite.empty() ? sprite : sprites.Get(layer.sprite);
        if (!s) continue;
        const Color tint = layer.colorProperty.empty() ? base : base * mat->GetColor(layer.colorProperty);
        ctx.device.DrawSprite(*s, toScreen, tint, opt);
    }
}

}  // namespace engine
