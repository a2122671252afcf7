/*
 * Puts together buttons, captions and popup frames from UIBuilder images and texts, and returns
 * pointers to the parts a caller goes on to fill or change. Bigger pieces grow from smaller ones:
 * MakeOfferButton starts from MakeButton and adds MakeIconAmount, and MakeBoosterCard fills a
 * MakePopupShell. MakeButton and MakeCloseButton pass their button through Clicking, which gives
 * it the tap sound. No state is kept between calls; later changes such as ShowTaken find the parts
 * through the node and its components. A popup shell comes back with its content inactive and its
 * opening and closing tweens already attached.
 */
#include "game/ui/UiKit.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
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

// An empty label creates no Label child at all, which MakeOfferButton uses to place its own.
lib::zanth::UI::Button::UIButton* UiKit::MakeButton(engine::World& world, engine::Node* parent,
                                                    const std::string& name, const std::string& sprite,
                                                    const UIRect& rect, const std::string& label,
                                                    float fontSize) {
    engine::UIBuilder ui(world);
    engine::Image* img = ui.CreateImage(parent, name, sprite, rect);
    img->type = engine::Image::Type::Sliced;
    if (!label.empty()) {
        // The inset of 12 at the bottom lifts the text's centre by 6 above the middle of the
        // sprite.
        engine::Text* t =
            ui.CreateText(img->GetNode(), "Label", label, fontSize, UIRect::Stretch({0, 12}, {0, 0}));
        t->outline = true;
        t->outlineColor = engine::Color(0, 0, 0, 0.45f);
        t->outlineWidth = 4;
        // Otherwise the label, lying over the image, could catch the press meant for the button.
        t->raycastTarget = false;
    }
    img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonScale>();
    return Clicking(world, img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButton>());
}

// Captions never take raycasts, so they can lie over buttons or the board without blocking them.
engine::Text* UiKit::MakeCaption(engine::World& world, engine::Node* parent, const std::string& name,
                                 const std::string& text, float fontSize, const UIRect& rect,
                                 engine::Color color, engine::TextAlign align) {
    engine::UIBuilder ui(world);
    engine::Text* t = ui.CreateText(parent, name, text, fontSize, rect, color, align);
    t->outline = true;
    t->outlineColor = Palette::outline;
    t->outlineWidth = 5;
    t->raycastTarget = false;
    return t;
}

// Sets only what all tweens share. The caller sets the end value on the returned tween, and isFrom
// where the motion should start from that value.
engine::TweenAnimation* UiKit::AddTween(engine::Node* node, const std::string& id,
                                        engine::TweenAnimationType type, float duration, engine::Ease ease) {
    auto* t = node->AddComponent<engine::TweenAnimation>();
    t->id = id;
    t->animationType = type;
    t->duration = duration;
    t->ease = ease;
    return t;
}

PopupShell UiKit::MakePopupShell(engine::World& world, engine::Node* canvasNode, const std::string& name,
                                 Vec2 cardSize, const std::string& title, const std::string& ribbonSprite) {
    using Type = engine::TweenAnimation::AnimationType;
    engine::UIBuilder ui(world);
    PopupShell s;
    // The root stays active while its content is switched off, so a component on it isn't disabled
    // along with the panel.
    s.root = ui.CreateRect(canvasNode, name, UIRect::Stretch())->GetNode();
    s.content = ui.CreateRect(s.root, "Content", UIRect::Stretch())->GetNode();
    // Lets the Fade tweens below act on the backdrop and the card as one.
    s.content->AddComponent<engine::CanvasGroup>();
    // The backdrop catches taps so nothing behind the popup reacts.
    engine::Image* dim = ui.CreateImage(s.content, "Backdrop", "", UIRect::Stretch(),
                                        engine::Color(0.05f, 0.04f, 0.12f, 0.62f));
    dim->raycastTarget = true;
    engine::Image* card = ui.CreateImage(s.content, "Card", "ui/panel", UIRect::Centered({0, 0}, cardSize));
    card->type = engine::Image::Type::Sliced;
    s.card = card->GetNode();
    // The ribbon scales with the card: a card 900 wide gets one of 774.
    engine::Image* ribbon = ui.CreateImage(s.card, "Ribbon", ribbonSprite,
                                           UIRect::Anchored({0.5f, 1}, {0, 10}, {cardSize.x * 0.86f, 150}));
    ribbon->type = engine::Image::Type::Sliced;
    ribbon->raycastTarget = false;
    // The text stays on the ribbon's body, clear of its folded ends.
    s.title = MakeCaption(world, ribbon->GetNode(), "Title", title, 70, UIRect::Stretch({72, 34}, {72, 22}));
    // Kept to one line; a long title shrinks from 70 down to 40 instead of wrapping.
    s.title->wrap = false;
    s.title->bestFit = true;
    s.title->bestFitMinSize = 40;

    auto* fadeIn = AddTween(s.content, "show", Type::Fade, 0.22f, engine::Ease::OutQuad);
    // With isFrom the end value is the starting point: the content fades in from 0 and the card
    // grows from 0.6 to the values they already have.
    fadeIn->isFrom = true;
    fadeIn->endValueFloat = 0;
    auto* popIn = AddTween(s.card, "show", Type::Scale, 0.32f, engine::Ease::OutBack);
    popIn->isFrom = true;
    popIn->endValueV3 = {0.6f, 0.6f, 1};
    // Both hide tweens last 0.18 s, so the card and the backdrop finish together. They run towards
    // their end values, hence no isFrom.
    auto* fadeOut = AddTween(s.content, "hide", Type::Fade, 0.18f, engine::Ease::InQuad);
    fadeOut->endValueFloat = 0;
    auto* shrink = AddTween(s.card, "hide", Type::Scale, 0.18f, engine::Ease::InBack);
    shrink->endValueV3 = {0.8f, 0.8f, 1};
    s.content->SetActive(false);
    return s;
}

// The offset of 40 pushes the button up and to the right of the card's corner. Its size is the
// smallest allowed touch target, so it shouldn't be made smaller.
lib::zanth::UI::Button::UIButton* UiKit::MakeCloseButton(engine::World& world, engine::Node* card) {
    engine::UIBuilder ui(world);
    engine::Image* img =
        ui.CreateImage(card, "BtnClose", "ui/icon_close",
                       UIRect::Anchored({1, 1}, {40, 40}, {kMinTouchTarget, kMinTouchTarget}));
    img->preserveAspect = true;
    img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonScale>();
    return Clicking(world, img->GetNode()->AddComponent<lib::zanth::UI::Button::UIButton>());
}

lib::zanth::UI::Button::UIButton* UiKit::Clicking(engine::World& world,
                                                  lib::zanth::UI::Button::UIButton* button) {
    // Every tap the button takes clicks, through the audio like the library's click-sound buttons (a
    // listener rather than one more component per button, which every frame would visit).
    engine::World* w = &world;
    // A null button is passed straight back, without a sound attached.
    if (button)
        button->onClick.Subscribe(
            [w] { w->GetAudio().PlayEffect(lib::zanth::UI::Button::UIButtonClickSound::kSound); });
    return button;
}

engine::Text* UiKit::MakeIconAmount(engine::World& world, engine::Node* parent, const std::string& icon,
                                    const std::string& amount, float fontSize, const UIRect& rect) {
    engine::UIBuilder ui(world);
    engine::Node* row = ui.CreateRect(parent, "Amount", rect)->GetNode();
    // The icon follows the font: size 50 gives a side of 62.5, and the text then starts at 72.5,
    // after a gap of 10.
    const float side = fontSize * 1.25f;
    engine::Image* img = ui.CreateImage(row, "Icon", icon, UIRect::Anchored({0, 0.5f}, {0, 0}, {side, side}));
    img->raycastTarget = false;
    img->preserveAspect = true;
    engine::Text* t =
        MakeCaption(world, row, "TxtAmount", amount, fontSize, UIRect::Stretch({side + 10, 0}, {0, 0}),
                    engine::Color::White(), engine::TextAlign::MiddleLeft);
    t->wrap = false;
    t->bestFit = true;
    // The text may shrink to 60% but never below the kit's minimum: 50 would give 30, so 36
    // applies, while 80 gives 48.
    t->bestFitMinSize = std::max(kMinFontSize, fontSize * 0.6f);
    return t;
}

lib::zanth::UI::Button::UIButton* UiKit::MakeOfferButton(engine::World& world, engine::Node* parent,
                                                         const std::string& name, const std::string& sprite,
                                                         const UIRect& rect, const std::string& label,
                                                         const std::string& icon, const std::string& amount,
                                                         engine::Text** amountOut) {
    // The empty label keeps MakeButton from adding its centred text, as this button needs its
    // label in the upper part.
    auto* button = MakeButton(world, parent, name, sprite, rect, "");
    engine::UIBuilder ui(world);
    // The lower 45% of the height stays free for the amount. On a button 200 high the label begins
    // at 90, and the amount row is 84 high with an offset of 32.
    engine::Text* t = ui.CreateText(button->GetNode(), "Label", label, 56,
                                    UIRect::Stretch({24, rect.size.y * 0.45f}, {24, 14}));
    t->outline = true;
    t->outlineColor = engine::Color(0, 0, 0, 0.45f);
    t->outlineWidth = 4;
    t->raycastTarget = false;
    t->wrap = false;
    t->bestFit = true;
    t->bestFitMinSize = UiKit::kMinFontSize;
    engine::Text* a =
        MakeIconAmount(world, button->GetNode(), icon, amount, 50,
                       UIRect::Anchored({0.5f, 0}, {0, rect.size.y * 0.12f + 8}, {190, rect.size.y * 0.42f}));
    // Callers that never change the amount can leave the pointer null.
    if (amountOut) *amountOut = a;
    return button;
}

void UiKit::ShowTaken(lib::zanth::UI::Button::UIButton* button) {
    if (!button) return;
    engine::Node* node = button->GetNode();
    if (auto* img = node->GetComponent<engine::Image>()) img->SetSprite("ui/button_grey");
    // Switched off before the tweens are killed, so that it can't start a new one afterwards.
    if (auto* press = node->GetComponent<lib::zanth::UI::Button::UIButtonScale>()) press->SetEnabled(false);
    // A press in progress would otherwise leave it shrunk.
    node->GetWorld()->GetTweens().Kill(node);
    node->SetLocalScale({1, 1, 1});
    // Includes inactive children, so parts shown later are faded too. The button's own image is
    // skipped to keep the grey sprite solid. Alpha is set, not multiplied, so a second call
    // changes nothing.
    for (auto* graphic : node->GetComponentsInChildren<engine::Graphic>(true))
        if (graphic->GetNode() != node) graphic->color.a = 0.6f;
}

// Keeps the width as it is; a node without a RectTransform is left alone.
void UiKit::SetCardHeight(engine::Node* card, float height) {
    if (auto* rt = card->GetComponent<engine::RectTransform>())
        rt->SetSizeDelta({rt->GetSizeDelta().x, height});
}

// The title, icon sprite and description start out empty, for the caller to fill through the
// returned pointers.
BoosterCard UiKit::MakeBoosterCard(engine::World& world, engine::Node* canvasNode, const std::string& name) {
    engine::UIBuilder ui(world);
    BoosterCard c;
    c.shell = MakePopupShell(world, canvasNode, name, {900, 1000}, "");
    // The shell doesn't return its ribbon, so it is reached as the title's parent. This breaks if
    // MakePopupShell ever puts a node between the two.
    c.title = c.shell.title->GetNode()->GetParent()->GetComponent<engine::Image>();
    // Made before the icon and on the same centre, so the rays lie behind it.
    engine::Image* rays =
        ui.CreateImage(c.shell.card, "Rays", "ui/rays", UIRect::Centered({0, 105}, {520, 520}));
    rays->raycastTarget = false;
    c.icon = ui.CreateImage(c.shell.card, "Icon", "", UIRect::Centered({0, 105}, {300, 300}));
    c.icon->raycastTarget = false;
    c.icon->preserveAspect = true;
    c.content = ui.CreateText(c.shell.card, "TxtContent", "", 58, UIRect::Centered({0, -190}, {800, 100}),
                              Palette::ink);
    c.content->raycastTarget = false;
    return c;
}

}  // namespace nGame::nUI
