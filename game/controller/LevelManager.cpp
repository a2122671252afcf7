/*
 * Builds the board to play from its template and tells the level screen how that went. Awake loads
 * the level GameManager names, while SelectLevel swaps in another one later. Both go through
 * Build, and when it fails ShowMissing picks the message that fits.
 */
#include "game/controller/LevelManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "game/component/level/Level.h"
#include "game/controller/GameManager.h"
#include "game/controller/ILevelScreen.h"
#include "game/controller/PersistentData.h"
#include "lib/zanth/extension/IntExtension.h"

namespace nGame::nController {

// Registers the instance before loading, so code that runs while the board is being built can
// already find the manager.
void LevelManager::Awake() {
    lib::zanth::InstanceSlot<LevelManager>::Of(GetWorld()) = this;
    LoadLevel();
}

void LevelManager::Update() {
    if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::L)) SelectLevel(15);
}

bool LevelManager::Build(int level) {
    auto& res = GetWorld().GetResources();
    if (!res.Exists(TemplateName(level))) return false;
    engine::Node* node = res.Instantiate(TemplateName(level), nullptr);
    Level* lv = node ? node->GetComponent<Level>() : nullptr;
    if (!lv) return false;
    // Set only on success, so a failed build leaves the previous value in place.
    currentLevel = lv;
    return true;
}

void LevelManager::LoadLevel() {
    const int n = GameManager::PlayedLevel(GetWorld());
    shownLevel = n;
    auto* hud = ILevelScreen::Of(GetWorld());
    if (!Build(n)) {
        ShowMissing(n);
        return;
    }
    if (hud) hud->ShowMainUI(n);
}

void LevelManager::ShowMissing(int level) {
    auto* hud = ILevelScreen::Of(GetWorld());
    if (!hud) return;
    auto& res = GetWorld().GetResources();
    if (res.Exists(TemplateName(level))) {
        hud->ShowLevelUnreadable(level);
        return;
    }
    // Counts the unbroken run of files from level 1, stopping short of the level asked for: with
    // files 1 to 5 and level 8 it ends at 5.
    int finished = 0;
    while (finished < level - 1 && res.Exists(TemplateName(finished + 1))) ++finished;
    hud->ShowNoMoreLevels(level, finished);
}

void LevelManager::SelectLevel(int levelID) {
    for (auto* lv : GetWorld().FindObjectsOfType<Level>(false)) lv->GetNode()->SetActive(false);
    shownLevel = levelID;
    auto* hud = ILevelScreen::Of(GetWorld());
    if (!Build(levelID)) {
        ShowMissing(levelID);
        return;
    }
    if (hud) hud->ShowMainUI(levelID);
}

}  // namespace nGame::nController
