#pragma once
// The boot manager: it lives for the whole run from its first creation on, carries the run's in-memory
// flags, and offers every screen a toast message and a delayed call.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "lib/zanth/singleton/InstanceSlot.h"

namespace engine {
class Text;
}

namespace nGame::nController {

class GameManager : public engine::Component {
public:
    bool isFirstLoad = true;
    float waitTime = 0;
    bool isNewBoosterUnlock = false;
    bool isNewFeatureUnlock = false;
    engine::Node* tempText = nullptr;  // the toast: a node with a text label

    // The world's boot manager, or null.
    static GameManager* Instance(engine::World& world) {
        return lib::zanth::InstanceSlot<GameManager>::Get(world);
    }

    void Awake() override;
    void Start() override;
    void ShowText(const std::string& st);
    void DelayDoFunction(float delay, std::function<void()> action);
    engine::Task CoWaitDoFunction(float delay, std::function<void()> action);
};

}  // namespace nGame::nController
