#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

void SdkHost::SetSuite(SdkSuite suite) {
    _suite = std::move(suite);
    size_t n = 0;
    auto add = [&](const auto& sdk) { _ticking[n++] = std::dynamic_pointer_cast<ITickable>(sdk); };
    add(_suite.consent);
    add(_suite.headerBidding);
    add(_suite.mediation);
    add(_suite.analytics);
    add(_suite.attribution);
}

void SdkHost::Update() {
    // A copy: a stand-in's answer may replace the suite or destroy this node.
    const auto ticking = _ticking;
    for (const auto& t : ticking)
        if (t) t->Tick();
}

}  // namespace engine::sdk
