/*
 * Runs a screw's arrival in a slot and paints the shape marker of a box slot. PlugScrew claims the
 * slot at once and starts the screw's move; the callback given to that move leads to
 * OnScrewMoveDone, which clears IsAnimating before it tells the listeners and then the screw.
 */
#include "game/component/hole/HoleSlot.h"

#include "engine/render/SpriteRenderer.h"
#include "game/component/ColorSymbols.h"
#include "game/component/GameColorConfig.h"
#include "game/component/screw/Screw.h"

namespace nGame::nGameComponent::nHole {

void HoleSlot::PlugScrew(nScrew::Screw* s) {
    screw = s;
    IsAnimating = true;
    // The callback holds the slot weakly, so a slot destroyed during the move is skipped.
    StartCoroutine(s->corouMove([self = engine::Weak<HoleSlot>(this)] {
        if (HoleSlot* slot = self.Get()) slot->OnScrewMoveDone();
    }));
    // A placed screw never ticks as a blocker again.
    if (s->isShutter) {
        if (engine::Node* body = s->goShutter.Get()) body->SetActive(false);
        s->isShutter = false;
    }
    if (s->isBomb) {
        if (engine::Node* body = s->bomb.Get()) body->SetActive(false);
        s->isBomb = false;
    }
}

void HoleSlot::OnScrewMoveDone() {
    IsAnimating = false;
    onScrewMoveDone.Invoke();
    // Looked up after the event, since a listener may have emptied the slot.
    if (nScrew::Screw* s = screw.Get()) s->OnPlugToHole();
}

std::string HoleSlot::Describe() const {
    return GetName() + " (nGame.nGameComponent.nHole.HoleSlot)";
}

void HoleSlotBox::SetShape(eScrewShape s, eColorType colorType) {
    shape = s;
    ColorSymbols::Of(GetWorld()).Mark(_symbol, colorType);
    if (!_rendererShape) return;
    // Phillips is shown by the absence of a marker.
    if (s == eScrewShape::Phillips) {
        _rendererShape->GetNode()->SetActive(false);
        return;
    }
    _rendererShape->GetNode()->SetActive(true);
    if (const GameColorConfig* c = GameColorConfig::GetConfig(GetWorld(), colorType))
        _rendererShape->color = c->colorScrew;
}

void HoleSlotBox::InactiveHoleSlot() {
    if (_rendererShape) _rendererShape->GetNode()->SetActive(false);
}

std::string HoleSlotBox::Describe() const {
    return GetName() + " (nGame.nGameComponent.nHole.HoleSlotBox)";
}

}  // namespace nGame::nGameComponent::nHole
