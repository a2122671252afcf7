#include "game/ui/UiKit.h"

#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "lib/zanth/ui/UIButton.h"
#include "lib/zanth/ui/UIButtonClickSound.h"
#include "lib/zanth/ui/UIButtonScale.h"

namespace nGame::nUI {

using engine::UIRect;
using engine::Vec2;

lib::zanth::UI::Button::UIButton* UiKit::MakeButton(engine::World& world, engine::Node* parent, const std::string& name,
                                                    const std::string& sprite, const UIRect& rect,
                                                    const std::string& label, float fontSize) {
    engine::UIBuilder ui(world);
    engine::Image* img = ui.CreateImage(parent, name, sprite, rect);
    img->type = engine::Image::Type::Sliced;
    if (!label.empty()) {
        engine::Text* t = ui.CreateText(img->GetNode(), "Label", label, fontSize, UIRect::Stretch({0, 12}, {0, 0}));
        t->outline = true;
        t->outlineColor = engine::Color(0, 0, 0, 0.45f);
        t->outlineWidth = 4;
        t->raycastTarget = false;
    }
    img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonScale>();
    img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonClickSound>();
    return img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButton>();
}

engine::Text* UiKit::MakeCaption(engine::World& world, engine::Node* parent, const std::string& name,
                                 const std::string& text, float fontSize, const UIRect& rect, engine::Color color,
                                 engine::TextAlign align) {
    engine::UIBuilder ui(world);
    engine::Text* t = ui.CreateText(parent, name, text, fontSize, rect, color, align);
    t->outline = true;
    t->outlineColor = Palette::outline;
    t->outlineWidth = 5;
    t->raycastTarget = false;
    return t;
}

namespace {
engine::TweenAnimation* AddTween(engine::Node* node, const std::string& id, engine::TweenAnimation::AnimationType type,
                                 float duration, engine::Ease ease) {
    auto* t = node->AddComponent<engine::TweenAnimation>();
    t->id = id;
    t->animationType = type;
    t->duration = duration;
    t->ease = ease;
    return t;
}
}  // namespace

PopupShell UiKit::MakePopupShell(engine::World& world, engine::Node* canvasNode, const std::string& name,
                                 Vec2 cardSize, const std::string& title) {
    using Type = engine::TweenAnimation::AnimationType;
    engine::UIBuilder ui(world);
    PopupShell s;
    s.root = ui.CreateRect(canvasNode, name, UIRect::Stretch())->GetNode();
    s.content = ui.CreateRect(s.root, "Content", UIRect::Stretch())->GetNode();
    s.content->AddComponent<engine::CanvasGroup>();
    // The backdrop catches taps so nothing behind the popup reacts.
    engine::Image* dim = ui.CreateImage(s.content, "Backdrop", "", UIRect::Stretch(), engine::Color(0.05f, 0.04f, 0.12f, 0.62f));
    dim->raycastTarget = true;
    engine::Image* card = ui.CreateImage(s.content, "Card", "ui/panel", UIRect::Centered({0, 0}, cardSize));
    card->type = engine::Image::Type::Sliced;
    s.card = card->GetNode();
    engine::Image* ribbon = ui.CreateImage(s.card, "Ribbon", "ui/panel_header",
                                           UIRect::Anchored({0.5f, 1}, {0, 10}, {cardSize.x * 0.86f, 150}));
    ribbon->type = engine::Image::Type::Sliced;
    s.title = MakeCaption(world, ribbon->GetNode(), "Title", title, 70, UIRect::Stretch({40, 20}, {40, 10}));

    auto* fadeIn = AddTween(s.content, "show", Type::Fade, 0.22f, engine::Ease::OutQuad);
    fadeIn->isFrom = true;
    fadeIn->endValueFloat = 0;
    auto* popIn = AddTween(s.card, "show", Type::Scale, 0.32f, engine::Ease::OutBack);
    popIn->isFrom = true;
    popIn->endValueV3 = {0.6f, 0.6f, 1};
    auto* fadeOut = AddTween(s.content, "hide", Type::Fade, 0.18f, engine::Ease::InQuad);
    fadeOut->endValueFloat = 0;
    auto* shrink = AddTween(s.card, "hide", Type::Scale, 0.18f, engine::Ease::InBack);
    shrink->endValueV3 = {0.8f, 0.8f, 1};
    s.content->SetActive(false);
    return s;
}

}  // namespace nGame::nUI
