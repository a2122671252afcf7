#pragma once
// The levels past the shipped set, made on the fly from their numbers by the level generator, each on a
// worker thread of its own and validated there by the greedy bot. The same number always gives the same
// level. The app hands one to the game as its level source; its workers stop and are joined when the last
// world holding it goes.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game/LevelSource.h"
#include "game/component/level/LevelData.h"

namespace nGame::nTools {

class GeneratedLevels final : public LevelSource {
public:
    // The generator's seed for every level made on the fly.
    static constexpr uint64_t kSeed = 1;

    GeneratedLevels() = default;
    GeneratedLevels(const GeneratedLevels&) = delete;
    GeneratedLevels& operator=(const GeneratedLevels&) = delete;
    ~GeneratedLevels() override;
    // The levels past the shipped files of `assetsDir`.
    static std::shared_ptr<GeneratedLevels> PastTheSet(const std::filesystem::path& assetsDir);

    // Levels from `firstLevel` on are made here, from the assets in `assetsDir`; levels made or being made
    // before are let go.
    void Configure(std::filesystem::path assetsDir, int firstLevel);
    // The last level made on the fly: the highest a command line can ask for. A stored progress beyond
    // it (a hand edit) gets the card after the last level instead of a generator run without end.
    static constexpr int kLastLevel = 100000;
    bool Covers(int level) const override { return _first > 0 && level >= _first && level <= kLastLevel; }
    int FirstLevel() const { return _first; }
    // Starts making `level` unless it is made, being made, or not covered. Levels well behind it are let go.
    void Prepare(int level) override;
    // The level, after waiting for its worker if it is still being made; null with the reason when it
    // could not be made (or is not covered).
    std::shared_ptr<const nGameComponent::nLevel::LevelRecord> Get(int level, std::string& why) override;
    // True when the level is made (or known not to be makeable), so Get will not wait.
    bool IsReady(int level) override;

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
