/*
 * Pins a bar to the world at one point through a hinge joint. SetBar builds the joint disabled;
 * Anchor and UnAnchor then switch it on and off along with the link to the screw.
 */
#include "game/component/bar/BarHole.h"

#include "engine/physics/HingeJoint2D.h"
#include "game/component/bar/Bar.h"
#include "game/component/screw/Screw.h"

namespace nGame::nGameComponent::nBar {

void BarHole::SetBar(Bar* bar) {
    parentBar = bar;
    CreateJoint();
}

void BarHole::CreateJoint() {
    Bar* bar = parentBar.Get();
    if (!bar) return;
    // One joint per hole, on the bar's own body; it pins that point of the bar to the world.
    auto j = std::make_unique<engine::HingeJoint2D>();
    j->SetEnabled(false);
    const engine::Vec3 local = GetNode()->GetLocalPosition();
    // The hole's local position serves as the anchor, so the hole must sit directly under the
    // bar's node.
    j->SetAnchor({local.x, local.y});
    j->SetConnectedBody(nullptr);
    j->SetAutoConfigureConnectedAnchor(true);
    joint = bar->GetNode()->AddComponent(std::move(j));
}

void BarHole::Anchor(nScrew::Screw* screw) {
    anchorScrew = screw;
    if (auto* j = joint.Get()) {
        j->SetConnectedBody(nullptr);
        j->SetEnabled(true);
    }
    _isAnchoring = true;
    if (screw) screw->_barHole = this;
}

void BarHole::UnAnchor() {
    if (auto* j = joint.Get()) {
        j->SetEnabled(false);
        j->SetConnectedBody(nullptr);
    }
    anchorScrew = nullptr;
    // Remembered so the bar is told only if the hole really was anchoring; the state is cleared
    // before the call.
    const bool was = _isAnchoring;
    _isAnchoring = false;
    if (Bar* bar = parentBar.Get(); bar && was) bar->OnHoleReleased();
}

}  // namespace nGame::nGameComponent::nBar
