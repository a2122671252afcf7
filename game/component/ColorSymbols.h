#pragma once
// The colour symbols of the board, for players who cannot tell the colours apart: each screw, box slot
// and box carries a renderer for its colour's symbol, registered here. The player's colour-blind switch
// shows or hides them all at once. A symbol stays upright however its screw is turned.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/config/GameTypes.h"

namespace engine {
class SpriteRenderer;
class World;
}  // namespace engine

namespace nGame::nGameComponent {

class ColorSymbols {
public:
    static ColorSymbols& Of(engine::World& world);

    bool IsOn() const { return _on; }
    void SetOn(bool on);
    engine::Event<bool> onChanged;

    // Gives the renderer the symbol of this colour (nothing when the colour has none) and keeps it in
    // step with the switch from now on.
    void Show(engine::SpriteRenderer* renderer, eColorType color);
    // Turns the symbol back upright about its parent's centre, after its screw was turned.
    void KeepUpright(engine::SpriteRenderer* renderer);
    // What a player sees of this symbol now.
    static bool IsShown(const engine::SpriteRenderer* renderer);

private:
    struct Entry {
        engine::Weak<engine::SpriteRenderer> renderer;
        engine::Vec3 offset;  // its place beside an upright parent
    };
    Entry* Find(engine::SpriteRenderer* renderer);
    void Apply(Entry& e);

    std::vector<Entry> _symbols;
    bool _on = false;
};

}  // namespace nGame::nGameComponent
