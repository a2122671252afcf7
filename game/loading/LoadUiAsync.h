#pragma once
// The loading screen: it loads the game scene in the background while a progress bar fills at its own
// pace (about a second, whatever the real load takes), stays over the game scene until both are done,
// then fades out and removes itself. Where everything was fetched before the first frame (the browser
// page) the bar follows the real load instead, and the screen goes as soon as the scene has loaded.
#include <memory>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "lib/zanth/persistent/PrefValue.h"

namespace engine {
class CanvasGroup;
class Image;
class AsyncOperation;
}  // namespace engine

namespace nGame::nLoading {

class LoadUiAsync : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.015f;
    static constexpr float kSpeed = 0.01f;
    static constexpr float kMinFactor = 0.33f;
    static constexpr float kMaxFactor = 3.0f;
    static constexpr float kFadeSeconds = 0.2f;

    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* fill = nullptr;
    bool followsLoad = false;
    std::unique_ptr<lib::zanth::PersistentDataObject::PrefValue<bool>> firstTimeLoad;

    void Awake() override;
    void Start() override;
    // One step of the fake progress: never backwards, always by at least kSpeed * kMinFactor.
    static float NextProgress(float current, float factor) { return current + kSpeed * factor; }

private:
    engine::Task LoadSequence();
    engine::Task FakeProgress();
    engine::Task RealProgress(std::shared_ptr<engine::AsyncOperation> op);
};

}  // namespace nGame::nLoading
