#pragma once
// Builds UI in code compactly: each call makes a child node with a RectTransform placed by a UIRect and
// the component it is named after, and returns that component. Parents may be live or detached (a
// template being built); the world is used for sprite sizes.
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/ui/UIRect.h"

namespace engine {

class World;
class Node;
class Canvas;
class RectTransform;
class Image;
class Text;
class InputField;

class UIBuilder {
public:
    explicit UIBuilder(World& world) : _world(world) {}

    // A new root node of the current scene carrying a Canvas (and its RectTransform).
    Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    RectTransform* CreateRect(Node* parent, const std::string& name, const UIRect& rect);
    // Empty sprite: a solid rectangle of the colour. A zero rect.size with point anchors takes the
    // sprite's native size.
    Image* CreateImage(Node* parent, const std::string& name, const std::string& sprite, const UIRect& rect,
                       Color color = Color::White());
    Text* CreateText(Node* parent, const std::string& name, const std::string& text, float fontSize,
                     const UIRect& rect, Color color = Color::White(),
                     TextAlign align = TextAlign::MiddleCenter);
    // A field with a value label and a grey placeholder label stretched inside it (10 px side margins).
    InputField* CreateInputField(Node* parent, const std::string& name, const UIRect& rect,
                                 const std::string& placeholderText, float fontSize,
                                 Color textColor = Color::Black());

    static void Apply(RectTransform& rt, const UIRect& rect);

private:
    World& _world;
};

}  // namespace engine
