#pragma once
// A hole of a bar where a screw pins it: one hinge joint on the bar's body, enabled while anchored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class HingeJoint2D;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nGameComponent::nBar {

class Bar;

class BarHole : public engine::Component {
public:
    engine::Weak<Bar> parentBar;
    engine::Weak<engine::HingeJoint2D> joint;
    engine::Weak<nScrew::Screw> anchorScrew;

    bool IsAnchoring() const { return _isAnchoring; }
    void SetBar(Bar* bar);
    void CreateJoint();
    void Anchor(nScrew::Screw* screw);
    void UnAnchor();

private:
    bool _isAnchoring = false;
};

}  // namespace nGame::nGameComponent::nBar
