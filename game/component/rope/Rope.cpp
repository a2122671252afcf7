/*
 * Ties two anchor nodes to a pair of screws and keeps a line drawn between them until both screws
 * have reported landing. SetScrews has to run first, since it parents the anchors and subscribes
 * to the events that set the per-end flags. Whichever event comes second calls Break, which
 * releases the joints and lays the pieces along the last line between the anchors as loose bodies.
 * The flag Break leaves behind makes LateUpdate hide the line.
 */
#include "game/component/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/component/screw/Screw.h"
#include "game/config/Sounds.h"

namespace nGame::nGameComponent::nRope {

void Rope::SetScrews(nScrew::Screw* a, nScrew::Screw* b) {
    s1 = a;
    s2 = b;
    // With either screw null the references are still stored, but no anchor moves and no event is
    // subscribed.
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
    // 57.29578 turns radians into degrees: screws at (0,0) and (0,2) give 90.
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
    // Only the first call makes the sound and drops pieces, as CheckBreak can call in again later.
    if (!_broken) {
        nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::ROPE_SNAP);
        FallApart();
    }
    _broken = true;
    for (auto& j : _joint2Ds)
        if (auto* joint = j.Get()) {
            joint->SetEnabled(false);  // the pieces part in this frame; the component goes at its end
            GetWorld().Destroy(joint);
        }
}

void Rope::FallApart() {
    if (!point1 || !point2 || pieces.empty()) return;
    const engine::Vec3 a = point1->GetPosition(), b = point2->GetPosition();
    const engine::Vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    const float n = static_cast<float>(pieces.size());
    auto& random = GetWorld().GetRandom();
    auto& tweens = GetWorld().GetTweens();
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::Rigidbody2D* body = pieces[i].Get();
        if (!body) continue;
        engine::Node* node = body->GetNode();
        node->SetParent(nullptr, true);  // out of its layer, so it falls in front of everything
        // Centres the pieces in equal shares of the span: four of them sit at 0.125, 0.375, 0.625
        // and 0.875.
        const float at = (static_cast<float>(i) + 0.5f) / n;
        node->SetPosition({a.x + d.x * at, a.y + d.y * at, a.z});
        node->SetEulerAngles({0, 0, angle});
        if (auto* r = node->GetComponent<engine::SpriteRenderer>()) {
            // The extra 0.06 makes neighbours overlap: length 2 over four pieces gives 0.56 each.
            // Very short ropes stop at 0.3.
            r->size = {std::max(length / n + 0.06f, 0.3f), r->size.y};
            r->sortingOrder = fallSortingOrder;
            r->SetEnabled(true);
            engine::Weak<engine::Node> piece(node);
            // The fade ends about 1.1 s after the break; the weak handle covers a piece destroyed
            // before then.
            tweens.DOFade(r, 0, 0.6f).SetDelay(0.5f).OnComplete([piece] {
                if (engine::Node* p = piece.Get()) p->SetActive(false);
            });
        }
        // A kinematic body ignores gravity, so this has to be switched off for the piece to fall.
        body->SetKinematic(false);
        body->SetVelocity({random.Range(-1.5f, 1.5f), random.Range(0.5f, 2.5f)});
        body->SetAngularVelocity(random.Range(-260.0f, 260.0f));
    }
}

void Rope::LateUpdate() {
    // The drawn rope follows its two ends until it breaks.
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line || !point1 || !point2) return;
    if (line->IsEnabled() == _broken) line->SetEnabled(!_broken);
    line->points = {point1->GetPosition(), point2->GetPosition()};
}

}  // namespace nGame::nGameComponent::nRope
