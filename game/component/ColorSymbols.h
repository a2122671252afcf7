#pragma once
// The colour symbols of the board, for players who cannot tell the colours apart: each screw, box slot
// and box marks the place where its colour's symbol goes. The player's colour-blind switch shows or
// hides them all at once; a symbol's renderer is only made the first time the switch is on, so a board
// played without them carries nothing extra. A symbol stays upright however its screw is turned.
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/config/GameTypes.h"

namespace engine {
class Node;
class SpriteRenderer;
class World;
}  // namespace engine

namespace nGame::nGameComponent {

// Where a piece shows its symbol: under `parent`, at `at`, this big, drawn at `order`. Authored.
struct SymbolPlace {
    engine::Node* parent = nullptr;
    int order = 0;
    engine::Vec3 at{};
    float scale = 1;
};

class ColorSymbols {
public:
    static ColorSymbols& Of(engine::World& world);

    bool IsOn() const { return _on; }
    void SetOn(bool on);

    // The place shows the symbol of this colour (nothing when the colour has none) while the switch is on.
    void Mark(const SymbolPlace& place, eColorType color);
    // The symbol drawn at the place, or null while none has been needed.
    engine::SpriteRenderer* SymbolAt(const SymbolPlace& place);
    // Turns the symbol back upright about its parent's centre, after its screw was turned.
    void KeepUpright(const SymbolPlace& place);
    // What a player sees of a symbol now.
    static bool IsShown(const engine::SpriteRenderer* renderer);

private:
    struct Entry {
        engine::Weak<engine::Node> parent;
        SymbolPlace place;
        eColorType color = eColorType::Green;
        engine::Weak<engine::SpriteRenderer> renderer;
    };
    Entry* Find(const engine::Node* parent);
    void Make(Entry& e);
    void Upright(Entry& e);
    void Apply(Entry& e);

    std::vector<Entry> _symbols;
    size_t _pruneAt = 256;
    bool _on = false;
};

}  // namespace nGame::nGameComponent
