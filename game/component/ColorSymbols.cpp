#include "game/component/ColorSymbols.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/component/GameColorConfig.h"

namespace nGame::nGameComponent {

ColorSymbols& ColorSymbols::Of(engine::World& world) {
    return world.Slot<ColorSymbols>();
}

void ColorSymbols::SetOn(bool on) {
    if (on == _on) return;
    _on = on;
    std::erase_if(_symbols, [](const Entry& e) { return !e.renderer; });
    for (Entry& e : _symbols) Apply(e);
    onChanged.Invoke(on);
}

ColorSymbols::Entry* ColorSymbols::Find(engine::SpriteRenderer* renderer) {
    for (Entry& e : _symbols)
        if (e.renderer.Get() == renderer) return &e;
    return nullptr;
}

void ColorSymbols::Show(engine::SpriteRenderer* renderer, eColorType color) {
    if (!renderer || !renderer->HasWorld()) return;
    const GameColorConfig* c = GameColorConfig::GetConfig(renderer->GetWorld(), color);
    if (c && !c->symbol.empty())
        renderer->SetSprite(c->symbol);
    else
        renderer->sprite = nullptr;
    Entry* e = Find(renderer);
    if (!e) {
        std::erase_if(_symbols, [](const Entry& x) { return !x.renderer; });
        _symbols.push_back({renderer, renderer->GetNode()->GetLocalPosition()});
        e = &_symbols.back();
    }
    KeepUpright(renderer);
    Apply(*e);
}

void ColorSymbols::KeepUpright(engine::SpriteRenderer* renderer) {
    Entry* e = renderer ? Find(renderer) : nullptr;
    engine::Node* node = renderer ? renderer->GetNode() : nullptr;
    engine::Node* parent = node ? node->GetParent() : nullptr;
    if (!e || !parent) return;
    const float turn = std::remainder(parent->GetEulerAngles().z, 360.0f);
    const float r = -turn * 3.14159265f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    node->SetLocalPosition(
        {e->offset.x * cs - e->offset.y * sn, e->offset.x * sn + e->offset.y * cs, e->offset.z});
    const engine::Vec3 angles = node->GetLocalEulerAngles();
    node->SetLocalEulerAngles({angles.x, angles.y, -turn});
}

bool ColorSymbols::IsShown(const engine::SpriteRenderer* renderer) {
    return renderer && renderer->IsEnabled() && renderer->sprite;
}

void ColorSymbols::Apply(Entry& e) {
    if (engine::SpriteRenderer* r = e.renderer.Get()) r->SetEnabled(_on && r->sprite);
}

}  // namespace nGame::nGameComponent
