#include "engine/sdk/SdkHost.h"

#include "engine/sdk/ITickable.h"

namespace engine::sdk {

void SdkHost::Update() {
    // Copies: a stand-in's answer may replace the suite or destroy this node.
    const SdkSuite suite = _suite;
    auto tick = [](const auto& sdk) {
        if (auto* t = dynamic_cast<ITickable*>(sdk.get())) t->Tick();
    };
    tick(suite.consent);
    tick(suite.headerBidding);
    tick(suite.mediation);
    tick(suite.analytics);
    tick(suite.attribution);
}

}  // namespace engine::sdk
