#pragma once
// The levels past the shipped set, made on the fly from their numbers by the level generator, each on a
// worker thread of its own and validated there by the greedy bot. The level after the one being played
// is asked for ahead, so it is ready by the time the player gets there; the same number always gives the
// same level. A world keeps one of these in a slot; its workers stop and are joined with the world.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game/component/level/LevelData.h"

namespace nGame::nTools {

class GeneratedLevels {
public:
    // The generator's seed for every level made on the fly.
    static constexpr uint64_t kSeed = 1;

    GeneratedLevels() = default;
    GeneratedLevels(const GeneratedLevels&) = delete;
    GeneratedLevels& operator=(const GeneratedLevels&) = delete;
    ~GeneratedLevels();

    // Levels from `firstLevel` on are made here, from the assets in `assetsDir`; levels made or being made
    // before are let go.
    void Configure(std::filesystem::path assetsDir, int firstLevel);
    bool Covers(int level) const { return _first > 0 && level >= _first; }
    int FirstLevel() const { return _first; }
    // Starts making `level` unless it is made, being made, or not covered. Levels well behind it are let go.
    void Prepare(int level);
    // The level, after waiting for its worker if it is still being made; null with the reason when it
    // could not be made (or is not covered).
    std::shared_ptr<const nGameComponent::nLevel::LevelRecord> Get(int level, std::string& why);
    // True when the level is made (or known not to be makeable), so Get will not wait.
    bool IsReady(int level);

private:
    struct Entry {
        std::thread worker;
        bool done = false;
        std::shared_ptr<const nGameComponent::nLevel::LevelRecord> record;
        std::string why;
    };
    void Make(int level, Entry& entry);
    void StopAll();

    std::filesystem::path _assetsDir;
    int _first = 0;
    std::mutex _lock;
    std::condition_variable _ready;
    std::map<int, std::unique_ptr<Entry>> _levels;
    std::atomic<bool> _stop{false};
};

}  // namespace nGame::nTools
