#pragma once
// Whether the board shows a symbol for each colour (the player's colour-blind switch), as the world's
// board pieces see it: the settings set it, the symbols follow it at once.
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace nGame::nGameComponent {

struct ColorBlindMode {
    bool on = false;
    engine::Event<bool> onChanged;

    void Set(bool value) {
        if (value == on) return;
        on = value;
        onChanged.Invoke(value);
    }
    static ColorBlindMode& Of(engine::World& world) { return world.Slot<ColorBlindMode>(); }
};

}  // namespace nGame::nGameComponent
