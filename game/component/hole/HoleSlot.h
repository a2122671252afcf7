#pragma once
// A slot a screw lands in: a holding slot of the row, or (as HoleSlotBox) a slot of a box.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/component/ColorSymbols.h"
#include "game/config/GameTypes.h"

namespace engine {
class SpriteRenderer;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nGameComponent::nHole {

class HoleSlot : public engine::Component {
public:
    engine::Weak<nScrew::Screw> screw;
    bool IsAnimating = false;
    engine::Event<> onScrewMoveDone;

    bool IsEmpty() const { return !screw; }
    void PlugScrew(nScrew::Screw* s);
    void UnplugScrew() { screw = nullptr; }
    void OnScrewMoveDone();
    // The slot as the debug log names it.
    virtual std::string Describe() const;
};

class HoleSlotBox : public HoleSlot {
public:
    engine::SpriteRenderer* _rendererShape = nullptr;  // authored: the shape marker
    SymbolPlace _symbol;                               // authored: the colour's symbol (colour-blind play)
    engine::SpriteRenderer* _shine = nullptr;  // the glow of an empty slot that takes screws, once needed
    eScrewShape shape = eScrewShape::Phillips;

    void SetShape(eScrewShape s, eColorType colorType);
    void InactiveHoleSlot();
    std::string Describe() const override;
};

}  // namespace nGame::nGameComponent::nHole
