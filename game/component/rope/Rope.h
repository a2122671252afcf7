#pragma once
// The rope between two linked screws: its ends ride on the screws, and its joints break once both
// screws have landed; the rope then falls apart into its pieces, which drop, spin and fade.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FixedJoint2D;
class Rigidbody2D;
}  // namespace engine
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nGameComponent::nRope {

class Rope : public engine::Component {
public:
    engine::Node* point1 = nullptr;
    engine::Node* point2 = nullptr;
    engine::Weak<nScrew::Screw> s1, s2;
    std::vector<engine::Weak<engine::FixedJoint2D>> _joint2Ds;
    // Authored: the pieces the rope falls apart into, welded end to end by _joint2Ds.
    std::vector<engine::Weak<engine::Rigidbody2D>> pieces;
    int fallSortingOrder = 0;  // authored: the pieces fall over the whole board
    bool _s1Broken = false;
    bool _s2Broken = false;

    void SetScrews(nScrew::Screw* a, nScrew::Screw* b);
    void OnScrew1PlugToHole();
    void OnScrew2PlugToHole();
    void CheckBreak();
    void Break();
    bool IsBroken() const { return _broken; }
    void LateUpdate() override;

private:
    void FallApart();
    bool _broken = false;
};

}  // namespace nGame::nGameComponent::nRope
