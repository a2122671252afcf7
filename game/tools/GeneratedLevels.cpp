/*
 * Makes levels on background threads and hands them out by number. Prepare starts a worker for a
 * level, Make runs the generator there and stores the outcome in the level's entry, and Get waits
 * on that entry. The lock guards the entries, the condition variable wakes waiters when one is
 * done, and the stop flag reaches running generators so that their threads can be joined.
 */
#include "game/tools/GeneratedLevels.h"

#include "game/GameSetup.h"
#include "game/tools/LevelGenerator.h"

namespace nGame::nTools {

namespace {
// Levels this far behind the one asked for are let go.
constexpr int kKeepBehind = 2;
}  // namespace

GeneratedLevels::~GeneratedLevels() {
    StopAll();
}

std::shared_ptr<GeneratedLevels> GeneratedLevels::PastTheSet(const std::filesystem::path& assetsDir) {
    auto levels = std::make_shared<GeneratedLevels>();
    levels->Configure(assetsDir, LastShippedLevel(assetsDir) + 1);
    return levels;
}

void GeneratedLevels::StopAll() {
    // The lock is not held here: a worker needs it to store its result, so joining under it would
    // never return.
    _stop = true;
    for (auto& [level, entry] : _levels)
        if (entry->worker.joinable()) entry->worker.join();
    _levels.clear();
    _stop = false;
}

void GeneratedLevels::Configure(std::filesystem::path assetsDir, int firstLevel) {
    StopAll();
    std::lock_guard<std::mutex> lock(_lock);
    _assetsDir = std::move(assetsDir);
    _first = firstLevel;
}

void GeneratedLevels::Prepare(int level) {
    if (!Covers(level)) return;
    std::lock_guard<std::mutex> lock(_lock);
    for (auto it = _levels.begin(); it != _levels.end();) {
        // Prepare(20) drops finished levels up to 17. Joining under the lock cannot hang, since a
        // worker sets done in its last locked section.
        if (it->first < level - kKeepBehind && it->second->done) {
            if (it->second->worker.joinable()) it->second->worker.join();
            it = _levels.erase(it);
        } else {
            ++it;
        }
    }
    if (_levels.count(level)) return;
    auto entry = std::make_unique<Entry>();
    Entry* raw = entry.get();
    _levels.emplace(level, std::move(entry));
    // The map holds pointers, so the entry keeps its address while other levels come and go.
    raw->worker = std::thread([this, level, raw] { Make(level, *raw); });
}

void GeneratedLevels::Make(int level, Entry& entry) {
    LevelGenerator generator(_assetsDir);
    generator.stop = [this] { return _stop.load(); };
    GenerateRequest request;
    request.level = level;
    request.seed = kSeed;
    std::string why;
    auto made = generator.Generate(request, why);
    std::lock_guard<std::mutex> lock(_lock);
    // After a failure the record stays null but done is still set, so waiters wake and get the
    // reason.
    if (made)
        entry.record = std::make_shared<const nGameComponent::nLevel::LevelRecord>(std::move(made->record));
    entry.why = why;
    entry.done = true;
    _ready.notify_all();
}

bool GeneratedLevels::IsReady(int level) {
    std::lock_guard<std::mutex> lock(_lock);
    auto it = _levels.find(level);
    return !Covers(level) || (it != _levels.end() && it->second->done);
}

std::shared_ptr<const nGameComponent::nLevel::LevelRecord> GeneratedLevels::Get(int level, std::string& why) {
    if (!Covers(level)) {
        why = "level " + std::to_string(level) + " is not made on the fly";
        return nullptr;
    }
    // Comes before the lock below, because Prepare takes the same non-recursive mutex.
    Prepare(level);
    std::unique_lock<std::mutex> lock(_lock);
    Entry& entry = *_levels.at(level);
    _ready.wait(lock, [&] { return entry.done; });
    why = entry.why;
    return entry.record;
}

}  // namespace nGame::nTools
