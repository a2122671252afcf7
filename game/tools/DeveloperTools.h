#pragma once
// The developer tools of the window (developer builds, or --dev): F3 shows or hides the frame-time
// overlay, C shoots the batch of level screenshots. They live on a node that survives scene loads.
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace nGame::nTools {

class Screenshot;

class DeveloperTools : public engine::Component {
public:
    engine::Weak<engine::Node> frameTime;  // the FPSDisplay's node, hidden until F3
    engine::Weak<Screenshot> screenshots;

    void Update() override;
    // Adds the tools to the world; the screenshots go to `screenshotFolder`.
    static DeveloperTools* Install(engine::World& world, const std::filesystem::path& screenshotFolder);
};

}  // namespace nGame::nTools
