#pragma once
// Keeps the SDK stand-ins of a run alive and gives each of them its per-frame turn. It sits on a node
// that survives scene loads, so SDK answers keep flowing while scenes change.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/sdk/ITickable.h"
#include "engine/sdk/SdkSuite.h"

namespace engine::sdk {

class SdkHost : public Component {
public:
    void SetSuite(SdkSuite suite);
    const SdkSuite& GetSuite() const { return _suite; }

    void Update() override;

private:
    SdkSuite _suite;
    // The suite's stand-ins that take a turn each frame, in turn order: found once, not cast every frame.
    std::array<std::shared_ptr<ITickable>, 5> _ticking;
};

}  // namespace engine::sdk
