/*
 * Keeps one entry per parent node with the place and colour last marked there, and draws it
 * through a child sprite renderer. Mark and SetOn are the two ways in: either can call Make for an
 * entry that lacks a renderer while the switch is on, and both end in Apply, which sets
 * visibility. Parents and renderers are held weakly, so entries of destroyed pieces linger until
 * they are pruned.
 */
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
    // Entries whose parent is gone are dropped first, so Make below has a live node to attach to.
    std::erase_if(_symbols, [](const Entry& e) { return !e.parent; });
    for (Entry& e : _symbols) {
        if (on && !e.renderer) Make(e);
        Apply(e);
    }
}

ColorSymbols::Entry* ColorSymbols::Find(const engine::Node* parent) {
    for (Entry& e : _symbols)
        if (e.parent.Get() == parent) return &e;
    return nullptr;
}

void ColorSymbols::Mark(const SymbolPlace& place, eColorType color) {
    if (!place.parent || !place.parent->GetWorld()) return;
    Entry* e = Find(place.parent);
    if (!e) {
        // Pieces of earlier levels are gone; their places go with them now and then.
        if (_symbols.size() >= _pruneAt) {
            std::erase_if(_symbols, [](const Entry& x) { return !x.parent; });
            // The threshold grows with the survivors, so the sweep stays rare: if 200 entries
            // remain, the next one waits for 656.
            _pruneAt = 2 * _symbols.size() + 256;
        }
        _symbols.push_back({place.parent, place, color, nullptr});
        // Taken after push_back, which may move the entries and leave older pointers dangling.
        e = &_symbols.back();
    }
    e->place = place;
    e->color = color;
    // An existing renderer is updated even while the switch is off, so switching on only has to
    // enable it.
    if (engine::SpriteRenderer* r = e->renderer.Get()) {
        r->GetNode()->SetLocalScale({place.scale, place.scale, 1});
        r->sortingOrder = place.order;
        const GameColorConfig* c = GameColorConfig::GetConfig(*place.parent->GetWorld(), color);
        if (c && !c->symbol.empty())
            r->SetSprite(c->symbol);
        else
            r->sprite = nullptr;
        Upright(*e);
    } else if (_on) {
        Make(*e);
    }
    Apply(*e);
}

void ColorSymbols::Make(Entry& e) {
    engine::Node* parent = e.parent.Get();
    if (!parent) return;
    engine::Node* n = parent->CreateChild("symbol");
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = e.place.order;
    const GameColorConfig* c = GameColorConfig::GetConfig(*parent->GetWorld(), e.color);
    if (c && !c->symbol.empty()) r->SetSprite(c->symbol);
    n->SetLocalScale({e.place.scale, e.place.scale, 1});
    // Upright reads the renderer from the entry, so it must be stored first.
    e.renderer = r;
    Upright(e);
}

engine::SpriteRenderer* ColorSymbols::SymbolAt(const SymbolPlace& place) {
    Entry* e = Find(place.parent);
    return e ? e->renderer.Get() : nullptr;
}

void ColorSymbols::KeepUpright(const SymbolPlace& place) {
    // Null is ruled out before Find, because an entry whose parent is gone also compares equal to
    // null.
    if (Entry* e = place.parent ? Find(place.parent) : nullptr) Upright(*e);
}

void ColorSymbols::Upright(Entry& e) {
    engine::SpriteRenderer* r = e.renderer.Get();
    engine::Node* parent = e.parent.Get();
    if (!r || !parent) return;
    const float turn = std::remainder(parent->GetEulerAngles().z, 360.0f);
    const float rad = -turn * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const engine::Vec3 at = e.place.at;
    engine::Node* node = r->GetNode();
    // Always computed from the marked place, so repeated calls do not drift. With the parent at 90
    // degrees, (0, 1) becomes (1, 0) locally and shows at (0, 1) again.
    node->SetLocalPosition({at.x * cs - at.y * sn, at.x * sn + at.y * cs, at.z});
    node->SetLocalEulerAngles({0, 0, -turn});
}

bool ColorSymbols::IsShown(const engine::SpriteRenderer* renderer) {
    return renderer && renderer->IsEnabled() && renderer->sprite;
}

void ColorSymbols::Apply(Entry& e) {
    if (engine::SpriteRenderer* r = e.renderer.Get()) r->SetEnabled(_on && r->sprite);
}

}  // namespace nGame::nGameComponent
