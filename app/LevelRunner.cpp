#include "app/LevelRunner.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Each play is a world of its own with its own log: worlds share nothing, so they run on any thread.
PlayOutcome PlayOne(const LevelRun& run, const fs::path& assetsDir) {
    Options o = run.play;
    o.command = Command::Play;
    o.headless = true;
    o.newPlayer = true;
    engine::Logger log;
    return PlayHeadless(o, assetsDir, log);
}

}  // namespace

std::vector<LevelRunResult> PlayLevels(const std::vector<LevelRun>& runs, int jobs, const fs::path& assetsDir,
                                       const std::function<void(const LevelRunResult&, size_t)>& onDone) {
    std::vector<LevelRunResult> results(runs.size());
    const size_t workers = std::min(runs.size(), static_cast<size_t>(std::max(1, jobs)));
    std::atomic<size_t> next{0};
    std::mutex doneLock;
    size_t finished = 0;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < runs.size();) {
            const auto start = std::chrono::steady_clock::now();
            LevelRunResult r;
            r.label = runs[i].label;
            r.outcome = PlayOne(runs[i], assetsDir);
            r.wallMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
            std::lock_guard<std::mutex> lock(doneLock);
            results[i] = std::move(r);
            ++finished;
            if (onDone) onDone(results[i], finished);
        }
    };
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return results;
}

}  // namespace pinfall
