#pragma once
// Keeps the SDK stand-ins of a run alive and gives each of them its per-frame turn. It sits on a node
// that survives scene loads, so SDK answers keep flowing while scenes change.
#include "engine/core/Component.h"
#include "engine/sdk/SdkSuite.h"

namespace engine::sdk {

class SdkHost : public Component {
public:
    void SetSuite(SdkSuite suite) { _suite = std::move(suite); }
    const SdkSuite& GetSuite() const { return _suite; }

    void Update() override;

private:
    SdkSuite _suite;
};

}  // namespace engine::sdk
