/*
 * Turns one call into a node with a RectTransform and, for the richer calls, a component on that
 * same node. CreateImage, CreateText and CreateInputField all start from CreateRect, which makes
 * the node and lets Apply copy the UIRect onto it, and then fill in their component. The input
 * field gets its two labels from further CreateText calls under its own node. No record of the
 * made nodes is kept here.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void UIBuilder::Apply(RectTransform& rt, const UIRect& rect) {
    rt.SetAnchorMin(rect.anchorMin);
    rt.SetAnchorMax(rect.anchorMax);
    rt.SetPivot(rect.pivot);
    rt.SetSizeDelta(rect.size);
    rt.SetAnchoredPosition(rect.position);
}

Canvas* UIBuilder::CreateCanvas(const std::string& name, int sortingOrder) {
    Node* n = _world.CreateNode(name);
    n->AddComponent<RectTransform>();
    auto* c = n->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

RectTransform* UIBuilder::CreateRect(Node* parent, const std::string& name, const UIRect& rect) {
    // A null parent gives a root node made by the world instead of a child.
    Node* n = parent ? parent->CreateChild(name) : _world.CreateNode(name);
    auto* rt = n->AddComponent<RectTransform>();
    Apply(*rt, rect);
    return rt;
}

Image* UIBuilder::CreateImage(Node* parent, const std::string& name, const std::string& sprite,
                              const UIRect& rect, Color color) {
    RectTransform* rt = CreateRect(parent, name, rect);
    auto* img = rt->GetNode()->AddComponent<Image>();
    img->SetSprite(sprite);
    img->color = color;
    // A zero size is read as "use the sprite's size" just for point anchors. With stretched
    // anchors it means filling the span exactly, as UIRect::Stretch() without insets gives, and
    // must stay zero.
    const bool pointAnchors = rect.anchorMin == rect.anchorMax;
    if (!sprite.empty() && pointAnchors && rect.size == Vec2{0, 0}) {
        if (const Sprite* s = _world.GetSprites().Get(sprite))
            rt->SetSizeDelta({static_cast<float>(s->pixelWidth), static_cast<float>(s->pixelHeight)});
        else
            _world.GetLog().Warning("UIBuilder: no sprite named '" + sprite + "' for '" + name + "'");
    }
    return img;
}

Text* UIBuilder::CreateText(Node* parent, const std::string& name, const std::string& text, float fontSize,
                            const UIRect& rect, Color color, TextAlign align) {
    RectTransform* rt = CreateRect(parent, name, rect);
    auto* t = rt->GetNode()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

InputField* UIBuilder::CreateInputField(Node* parent, const std::string& name, const UIRect& rect,
                                        const std::string& placeholderText, float fontSize, Color textColor) {
    RectTransform* rt = CreateRect(parent, name, rect);
    auto* field = rt->GetNode()->AddComponent<InputField>();
    // Works out to position 0 and size {-20, 0}: in a field 300 wide both labels are 280 wide and
    // as tall as the field.
    const UIRect inner = UIRect::Stretch({10, 0}, {10, 0});
    Text* placeholder = CreateText(rt->GetNode(), "Placeholder", placeholderText, fontSize, inner,
                                   textColor.WithAlpha(textColor.a * 0.5f), TextAlign::MiddleLeft);
    // Neither label may be the hit graphic of a raycast.
    placeholder->raycastTarget = false;
    Text* value = CreateText(rt->GetNode(), "Text", "", fontSize, inner, textColor, TextAlign::MiddleLeft);
    value->raycastTarget = false;
    value->wrap = false;
    field->textComponent = value;
    field->placeholder = placeholder;
    return field;
}

}  // namespace engine
