/*
 * Draws one colour symbol through an authored renderer. SetColor picks the sprite, the world's
 * ColorBlindMode event switches it on and off between OnEnable and OnDisable, and LateUpdate
 * undoes the parent's rotation.
 */
#include "game/component/ColorSymbol.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/component/ColorBlindMode.h"
#include "game/component/GameColorConfig.h"

namespace nGame::nGameComponent {

void ColorSymbol::SetColor(eColorType color) {
    if (!renderer || !HasWorld()) return;
    const GameColorConfig* c = GameColorConfig::GetConfig(GetWorld(), color);
    if (c && !c->symbol.empty())
        renderer->SetSprite(c->symbol);
    else
        renderer->sprite = nullptr;
    // Visibility depends on the sprite as well as the switch, so it is worked out again after
    // every sprite change.
    Refresh();
}

bool ColorSymbol::IsShown() const {
    return renderer && renderer->IsEnabled() && renderer->sprite;
}

void ColorSymbol::OnEnable() {
    engine::Weak<ColorSymbol> self(this);
    _token = ColorBlindMode::Of(GetWorld()).onChanged.Subscribe([self](bool) {
        if (ColorSymbol* s = self.Get()) s->Refresh();
    });
    Refresh();
}

void ColorSymbol::OnDisable() {
    if (auto* mode = GetWorld().FindSlot<ColorBlindMode>()) mode->onChanged.Unsubscribe(_token);
    _token = 0;
}

void ColorSymbol::LateUpdate() {
    if (!renderer || !renderer->IsEnabled()) return;
    engine::Node* node = GetNode();
    engine::Node* parent = node->GetParent();
    if (!parent) return;
    // The first pass takes the local position as the offset beside an upright parent; later
    // positions are computed from it, so rounding does not build up.
    if (!_placed) {
        _placed = true;
        _offset = node->GetLocalPosition();
        _parentTurn = 0;
    }
    // Turned back about the parent's centre: the symbol keeps its place and its angle on screen.
    const float turn = std::remainder(parent->GetEulerAngles().z, 360.0f);
    // The comparison is with the last turn applied, so a slow rotation still adds up to a
    // correction.
    if (std::fabs(turn - _parentTurn) < 0.5f) return;
    _parentTurn = turn;
    // A parent at 270 degrees gives turn -90; offset (1, 0) becomes (0, 1) locally, which the
    // parent's rotation carries back to (1, 0).
    const float r = -turn * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    node->SetLocalPosition({_offset.x * c - _offset.y * s, _offset.x * s + _offset.y * c, _offset.z});
    const engine::Vec3 e = node->GetLocalEulerAngles();
    node->SetLocalEulerAngles({e.x, e.y, -turn});
}

void ColorSymbol::Refresh() {
    if (renderer && HasWorld()) renderer->SetEnabled(ColorBlindMode::Of(GetWorld()).on && renderer->sprite);
}

}  // namespace nGame::nGameComponent
