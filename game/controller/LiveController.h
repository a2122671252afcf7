#pragma once
// The heart stock and its countdown. Hearts below the maximum come back together when one 30-minute
// countdown ends; the countdown is anchored in the store (LiveCounter seconds were left at
// LastActiveTime), so it also runs while the game is closed. Spending the last heart shows the
// out-of-lives popup over the current board instead of restarting the level.
#include <functional>
#include <string>

#include "lib/zanth/singleton/sSingleton.h"

namespace engine {
class Text;
}

namespace nGame::nController {

class LiveController : public lib::zanth::sSingleton<LiveController> {
public:
    engine::Text* txtLive = nullptr;
    engine::Text* txtTime = nullptr;
    float waitTime = 0;
    bool isCounter = true;
    // Opens the out-of-lives popup; wired by the scene.
    std::function<void()> showOutOfLives;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Refreshes the labels and re-derives waitTime from the stored anchor.
    void LoadLive();
    // Adds hearts, never beyond the maximum.
    void IncreaseLive(int count);
    // Spends a heart and restarts the level, or shows the out-of-lives popup when it was the last one.
    // With no heart left it spends nothing and shows the popup again.
    void DecreaseLive();
    // The countdown as the heart counter shows it (the out-of-lives popup shows the same).
    std::string CountdownText() const;
    // Once per run: hearts earned while the game was closed.
    void CheckLive();

private:
    void SaveAnchor();
    void ShowOutOfLives();
};

}  // namespace nGame::nController
