#pragma once
// A sprite drawn into its node's rect: stretched (Simple), 9-sliced by the sprite's borders (Sliced), or
// cut by a fill amount along one axis (Filled, for progress bars). Without a sprite it draws a solid
// rectangle of its colour (dim layers, plain panels). The sprite is held by name and looked up at use, so
// a reloaded sprite table never leaves it pointing at freed metadata.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: fills from left/bottom, 1: from right/top
    float fillAmount = 1;
    bool preserveAspect = false;

    // Empty name clears the sprite. An unknown name is kept (drawn as nothing) and logged as a warning.
    void SetSprite(const std::string& name);
    const std::string& GetSpriteName() const { return _spriteName; }
    // Null without a sprite, off-world, or when the name is unknown.
    const Sprite* GetSprite() const;
    // Sizes the rect to the sprite's pixel size; false when there is no sprite.
    bool SetNativeSize();

    void Draw(const UIDrawContext& context) override;

private:
    void DrawSolid(const UIDrawContext& context, Color tint);
    std::string _spriteName;
};

}  // namespace engine
