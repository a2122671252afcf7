/*
 * Installs the developer tools on nodes that outlive scene loads and toggles the frame-time
 * overlay on F3.
 */
#include "game/tools/DeveloperTools.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/tools/Screenshot.h"
#include "lib/zanth/tool/FPSDisplay.h"

namespace nGame::nTools {

void DeveloperTools::Update() {
    if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::F3))
        if (engine::Node* n = frameTime.Get()) n->SetActive(!n->IsActiveSelf());
}

DeveloperTools* DeveloperTools::Install(engine::World& world, const std::filesystem::path& screenshotFolder) {
    engine::Node* node = world.CreateNode("DeveloperTools");
    world.DontDestroyOnLoad(node);
    auto* tools = node->AddComponent<DeveloperTools>();
    auto* shots = node->AddComponent<Screenshot>();
    shots->folder = screenshotFolder;
    tools->screenshots = shots;
    // The overlay has a node of its own, so hiding it leaves the DeveloperTools node active and
    // its Update still listening for F3.
    engine::Node* overlay = world.CreateNode("FrameTime");
    world.DontDestroyOnLoad(overlay);
    overlay->AddComponent<lib::zanth::Tool::FPSDisplay>();
    overlay->SetActive(false);
    tools->frameTime = overlay;
    return tools;
}

}  // namespace nGame::nTools
