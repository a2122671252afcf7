#pragma once
// Picks the level to play (completed levels + 1), builds its template at the scene root and tells the
// level screen (the HUD). After the last level file it shows the "more levels coming" card instead of a
// board.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "lib/zanth/singleton/InstanceSlot.h"

namespace nGame::nGameComponent::nLevel {
class Level;
}

namespace nGame::nController {

class LevelManager : public engine::Component {
public:
    using Level = nGameComponent::nLevel::Level;
    engine::Weak<Level> currentLevel;
    int shownLevel = 0;  // the level number the HUD shows

    static LevelManager* Instance(engine::World& world) {
        return lib::zanth::InstanceSlot<LevelManager>::Get(world);
    }
    void Awake() override;
    void Update() override;
    void LoadLevel();
    void SelectLevel(int levelID);
    static std::string TemplateName(int level) { return "Levels/level " + std::to_string(level); }

private:
    bool Build(int level);
    void ShowMissing(int level);
};

}  // namespace nGame::nController
