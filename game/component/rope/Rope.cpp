#include "game/component/rope/Rope.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "game/component/screw/Screw.h"
#include "game/config/Sounds.h"

namespace nGame::nGameComponent::nRope {

void Rope::SetScrews(nScrew::Screw* a, nScrew::Screw* b) {
    s1 = a;
    s2 = b;
    if (!a || !b) return;
    if (point1) {
        point1->SetParent(a->GetNode(), false);
        point1->SetLocalPosition({0, 0, 0});
    }
    if (point2) {
        point2->SetParent(b->GetNode(), false);
        point2->SetLocalPosition({0, 0, 0});
    }
    const engine::Vec3 p1 = a->GetNode()->GetPosition(), p2 = b->GetNode()->GetPosition();
    const float angle = std::atan2(p2.y - p1.y, p2.x - p1.x) * 57.29578f;
    if (point1) point1->SetLocalEulerAngles({0, 0, angle});
    if (point2) point2->SetLocalEulerAngles({0, 0, angle});
    engine::Weak<Rope> self(this);
    a->onPlugToHole.Subscribe([self] {
        if (auto* r = self.Get()) r->OnScrew1PlugToHole();
    });
    b->onPlugToHole.Subscribe([self] {
        if (auto* r = self.Get()) r->OnScrew2PlugToHole();
    });
}

void Rope::OnScrew1PlugToHole() {
    _s1Broken = true;
    if (_s2Broken) Break();
}

void Rope::OnScrew2PlugToHole() {
    _s2Broken = true;
    if (_s1Broken) Break();
}

void Rope::CheckBreak() {
    if (_s1Broken && _s2Broken) Break();
}

void Rope::Break() {
    if (!_broken) nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::ROPE_SNAP);
    _broken = true;
    for (auto& j : _joint2Ds)
        if (auto* joint = j.Get()) GetWorld().Destroy(joint);
}

void Rope::LateUpdate() {
    // The drawn rope follows its two ends until it breaks.
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line || !point1 || !point2) return;
    if (line->IsEnabled() == _broken) line->SetEnabled(!_broken);
    line->points = {point1->GetPosition(), point2->GetPosition()};
}

}  // namespace nGame::nGameComponent::nRope
