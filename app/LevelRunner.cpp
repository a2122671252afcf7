/*
 * Plays a batch of levels on several threads and gathers their outcomes. PlayLevels hands
 * RunParallel two callbacks: one plays a run and stores its result, the other passes that result
 * on. The threads share a counter that deals out indices and a lock around the reports.
 */
#include "app/LevelRunner.h"

#include <sched.h>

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
    // A copy, because the run is const; command, headless and newPlayer are then set whatever the
    // caller chose.
    Options o = run.play;
    o.command = Command::Play;
    o.headless = true;
    o.newPlayer = true;
    engine::Logger log;
    return PlayHeadless(o, assetsDir, log);
}

}  // namespace

void RunParallel(size_t count, int jobs, const std::function<void(size_t)>& work,
                 const std::function<void(size_t, size_t)>& onDone) {
    const size_t workers = std::min(count, static_cast<size_t>(std::max(1, jobs)));
    std::atomic<size_t> next{0};
    std::mutex doneLock;
    size_t finished = 0;
    auto loop = [&] {
        // fetch_add hands each index to one thread, so no item is worked twice and a slow item
        // holds up only its own thread.
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            work(i);
            std::lock_guard<std::mutex> lock(doneLock);
            ++finished;
            if (onDone) onDone(i, finished);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 10 items with 4 jobs make 3 threads.
    for (size_t w = 1; w < workers; ++w) pool.emplace_back(loop);
    loop();
    for (auto& t : pool) t.join();
}

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<LevelRunResult> PlayLevels(const std::vector<LevelRun>& runs, int jobs, const fs::path& assetsDir,
                                       const std::function<void(const LevelRunResult&, size_t)>& onDone) {
    // Sized before the threads start, so each run can write its own element without a lock.
    std::vector<LevelRunResult> results(runs.size());
    RunParallel(
        runs.size(), jobs,
        [&](size_t i) {
            const auto start = std::chrono::steady_clock::now();
            LevelRunResult r;
            r.label = runs[i].label;
            r.outcome = PlayOne(runs[i], assetsDir);
            r.wallMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
            results[i] = std::move(r);
        },
        [&](size_t i, size_t finished) {
            if (onDone) onDone(results[i], finished);
        });
    return results;
}

}  // namespace pinfall
