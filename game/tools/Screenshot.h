#pragma once
// Batch screenshots of levels for designers: for each level of a range it selects the level, waits
// half a second of game time for the board to settle, and saves what the main camera sees (no UI) on a
// transparent background as "<level>.png" in its folder. C starts the batch in the window; the
// headless `pinfall screenshots` drives the same batch.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace nGame::nTools {

class Screenshot : public engine::Component {
public:
    // The levels shot: PlayingLevel values firstIndex .. lastIndex, i.e. levels firstIndex + 1 ..
    // lastIndex + 1. Levels without a file are skipped with a warning.
    int firstIndex = 20;
    int lastIndex = 39;
    double settleSeconds = 0.5;
    int width = 1080, height = 1920;
    std::filesystem::path folder;  // created when missing
    bool listenForKey = true;      // C starts a batch
    // The picture's file name for a level; "<level>.png" when unset.
    std::function<std::string(int level)> fileNameFor;
    // Called after each level of a batch: its number, the file written (empty when skipped), and the
    // error when saving failed.
    std::function<void(int level, const std::filesystem::path& file, const std::string& error)> onShot;

    void Update() override;
    // Starts a batch unless one is running.
    void StartBatch();
    bool IsRunning() const { return _running; }

private:
    engine::Task CoBatch();
    std::string Shoot(int level, std::filesystem::path& file);
    bool _running = false;
};

}  // namespace nGame::nTools
