#include "app/LevelRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Worlds on separate threads need a game without process-wide state; until then a second play at
// the same time runs in a worker process of its own.
constexpr bool kWorldsOnThreads = false;
constexpr const char* kWorkerMark = "PINFALL_LEVEL_WORKER";

PlayOutcome PlayHere(const LevelRun& run, const fs::path& assetsDir) {
    Options o = run.play;
    o.command = Command::Play;
    o.headless = true;
    o.newPlayer = true;
    engine::Logger log;
    return PlayHeadless(o, assetsDir, log);
}

// `pinfall play --headless` in a child process (no shell: the arguments go as they are), its JSON line read
// back.
PlayOutcome PlayInChild(const LevelRun& run, const fs::path& workerExe) {
    PlayOutcome out;
    const std::string exe = workerExe.string();
    std::vector<std::string> args = {exe, "play", "--headless"};
    if (run.play.levelFile)
        args.insert(args.end(), {"--level-file", *run.play.levelFile});
    else if (run.play.level)
        args.insert(args.end(), {"--level", std::to_string(*run.play.level)});
    if (!run.play.bot.empty()) args.insert(args.end(), {"--bot", run.play.bot});
    args.insert(args.end(), {"--seed", std::to_string(run.play.seed), "--max-seconds",
                             std::to_string(run.play.maxSeconds)});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A new player: the child must not find the player's data folder either. The mark keeps a worker
    // from starting workers of its own.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PINFALL_DATA_DIR=", 17) != 0) env.push_back(*e);
    std::string mark = std::string(kWorkerMark) + "=1";
    env.push_back(mark.data());
    env.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec: a worker started meanwhile on another thread must not inherit this pipe and hold it
    // open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        out.error = "cannot start a worker process";
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            text.append(buf, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        out.error = "cannot start a worker process: " + std::string(std::strerror(spawned ? spawned : errno));
        return out;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t lastLine = text.rfind('\n');
    const std::string last = lastLine == std::string::npos ? text : text.substr(lastLine + 1);
    const auto json = nlohmann::json::parse(last, nullptr, false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !json.is_object()) {
        const std::string prefix = "pinfall: ";
        out.error = text.rfind(prefix, 0) == 0 ? text.substr(prefix.size())
                    : text.empty()             ? "the worker process failed"
                                               : text;
        return out;
    }
    out.result = json.value("result", "");
    out.level = json.value("level", 0);
    out.taps = json.value("taps", 0);
    out.gameSeconds = json.value("game_seconds", 0.0);
    out.frames = json.value("frames", 0L);
    return out;
}

}  // namespace

std::vector<LevelRunResult> PlayLevels(const std::vector<LevelRun>& runs, int jobs, const LevelRunner& runner,
                                       const std::function<void(const LevelRunResult&, size_t)>& onDone) {
    std::vector<LevelRunResult> results(runs.size());
    const bool canSpawn = kWorldsOnThreads || (!runner.workerExe.empty() && !std::getenv(kWorkerMark));
    const size_t workers = canSpawn ? std::min(runs.size(), static_cast<size_t>(std::max(1, jobs))) : 1;
    const bool inProcess = workers <= 1 || kWorldsOnThreads;
    std::atomic<size_t> next{0};
    std::mutex doneLock;
    size_t finished = 0;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < runs.size();) {
            const auto start = std::chrono::steady_clock::now();
            LevelRunResult r;
            r.label = runs[i].label;
            r.outcome =
                inProcess ? PlayHere(runs[i], runner.assetsDir) : PlayInChild(runs[i], runner.workerExe);
            r.wallMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
            std::lock_guard<std::mutex> lock(doneLock);
            results[i] = r;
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
