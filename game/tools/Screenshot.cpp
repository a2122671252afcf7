/*
 * Steps through a range of levels in one coroutine, lets each board settle, then renders it
 * offscreen to a picture file. A batch borrows shared state: it overwrites the saved playing level
 * and, during each shot, the world's screen size and the backdrop's visibility, so each of these
 * is put back afterwards. Failures travel as text, where an empty string means success, and one
 * bad level does not end the batch.
 */
#include "game/tools/Screenshot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TransparentShot.h"
#include "engine/resources/Resources.h"
#include "game/controller/LevelManager.h"
#include "game/controller/PersistentData.h"

namespace nGame::nTools {

namespace fs = std::filesystem;
using nController::LevelManager;
using nController::PersistentData;

namespace {

// The board's backdrop is a world sprite: the shot leaves it out, so the background is transparent.
constexpr const char* kBackdrop = "Background";

}  // namespace

// The key and a direct call share StartBatch, so pressing C during a batch does nothing.
void Screenshot::Update() {
    if (listenForKey && GetWorld().GetInput().GetKeyDown(engine::KeyCode::C)) StartBatch();
}

void Screenshot::StartBatch() {
    if (_running) return;
    // Set before the coroutine is started: a batch that ended without waiting would otherwise have
    // its reset overwritten and block later ones.
    _running = true;
    StartCoroutine(CoBatch());
}

engine::Task Screenshot::CoBatch() {
    // The batch moves the saved progress from level to level; the player's own comes back at the end.
    const int playing = PersistentData::PlayingLevel(GetWorld()).Value();
    // The range is inclusive and zero-based: 20 to 39 shoots levels 21 to 40. A first index above
    // the last shoots nothing but still restores the progress.
    for (int i = firstIndex; i <= lastIndex; ++i) {
        const int level = i + 1;
        fs::path file;
        std::string error;
        if (!GetWorld().GetResources().Exists(LevelManager::TemplateName(level))) {
            GetWorld().GetLog().Warning("Screenshot: there is no level " + std::to_string(level));
        } else if (auto* manager = LevelManager::Instance(GetWorld())) {
            // The saved value is the index, the manager takes the number: for level 21 this stores
            // 20 and then selects 21.
            PersistentData::PlayingLevel(GetWorld()).Value(i);
            manager->SelectLevel(level);
            // Suspends the batch so that the game keeps running frames; the shot must come after
            // this wait, or it would catch the board before it settled.
            co_await engine::WaitForSeconds{settleSeconds};
            error = Shoot(level, file);
            if (error.empty())
                GetWorld().GetLog().Log("Screenshot saved: " + file.string());
            else
                GetWorld().GetLog().Error("Screenshot: " + error);
        } else {
            error = "no level manager in the scene";
        }
        // Shoot may have filled in the path before its save failed, so the path is passed on only
        // without an error. A level with no template reports both an empty path and an empty
        // error.
        if (onShot) onShot(level, error.empty() ? file : fs::path(), error);
    }
    PersistentData::PlayingLevel(GetWorld()).Value(playing);
    _running = false;
}

// Sets file only once the folder and the device exist, and returns the error text, or an empty
// string on success.
std::string Screenshot::Shoot(int level, fs::path& file) {
    engine::World& world = GetWorld();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
    auto device = engine::RenderDevice::Offscreen(width, height, world.GetAssetsDir().string());
    if (!device) return "cannot make an offscreen surface";
    // The camera sees the shot's size, and the backdrop is out of the picture, for this shot only.
    const engine::Screen screen = world.GetScreen();
    // The old screen was copied just above, because this call changes the world's own one.
    world.GetScreen().Resize(width, height);
    std::vector<engine::SpriteRenderer*> hidden;
    for (const auto& root : world.GetRoots())
        if (root->GetName() == kBackdrop)
            for (auto* r : root->GetComponents<engine::SpriteRenderer>())
                if (r->IsEnabled()) {
                    // Only renderers that were enabled are switched off and remembered, so one
                    // that was already hidden stays hidden after the shot.
                    r->SetEnabled(false);
                    hidden.push_back(r);
                }
    file = folder / (fileNameFor ? fileNameFor(level) : std::to_string(level) + ".png");
    std::string error;
    const bool ok = engine::SaveTransparentShot(world, *device, file.string(), error);
    // The renderers and the screen are restored before the result is looked at, so a failed save
    // leaves the board as it was too.
    for (auto* r : hidden) r->SetEnabled(true);
    world.GetScreen() = screen;
    return ok ? "" : error;
}

}  // namespace nGame::nTools
