// kill -9 during headless play, again and again, on one data folder: after every kill the store must
// be sound (PRAGMA integrity_check on a copy), must be accepted by the game's own checks, and the
// progress must never go back. When the progress has passed the last shipped level the folder starts
// over (a new round).
//
//   pinfall_killtest --binary PATH [--kills N] [--max-delay-ms M] [--seed S] [--data DIR] [--level-file F]
//
// With --level-file every level number plays that file: a short level makes every run a win that
// writes progress, so most kills land near a write.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefsInspector.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string binary;
    int kills = 200;
    int maxDelayMs = 600;
    unsigned seed = 1;
    fs::path data;
    std::string levelFile;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--binary")
            o.binary = v;
        else if (k == "--kills")
            o.kills = std::atoi(v.c_str());
        else if (k == "--max-delay-ms")
            o.maxDelayMs = std::atoi(v.c_str());
        else if (k == "--seed")
            o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "--data")
            o.data = v;
        else if (k == "--level-file")
            o.levelFile = v;
        else
            return false;
    }
    return !o.binary.empty() && o.kills > 0 && o.maxDelayMs > 0;
}

// integrity_check of a copy of the store and its journal (opening the store itself would replay and
// checkpoint the journal, changing what the next run finds). Empty when sound.
std::string Integrity(const fs::path& store, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-journal"})
        if (fs::exists(store.string() + suffix, ec))
            fs::copy_file(store.string() + suffix, scratch / ("prefs.db" + std::string(suffix)), ec);
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open((scratch / "prefs.db").c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        result.clear();
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        if (result == "ok") result.clear();
    }
    sqlite3_close(db);
    return result;
}

std::optional<int> PlayingLevel(const engine::PrefsSnapshot& s) {
    const auto it = s.entries.find("PlayingLevel");
    if (it == s.entries.end()) return 0;
    const auto* text = std::get_if<std::string>(&it->second);
    if (!text) return std::nullopt;
    try {
        return std::stoi(*text);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: pinfall_killtest --binary PATH [--kills N] [--max-delay-ms M] [--seed S] [--data DIR] "
            "[--level-file F]\n");
        return 2;
    }
    const fs::path base =
        o.data.empty() ? fs::temp_directory_path() / ("pinfall-kill-" + std::to_string(::getpid())) : o.data;
    const fs::path data = base / "data", scratch = base / "check", log = base / "stderr.txt";
    fs::remove_all(base);
    fs::create_directories(data);
    std::mt19937 rng(o.seed);
    int kills = 0, finished = 0, rounds = 1, highest = 0, failures = 0, last = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; kills < o.kills; ++run) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen(log.c_str(), "w", stderr);
            const std::string seed = std::to_string(run + 1);
            std::vector<const char*> args = {
                o.binary.c_str(), "play",          "--headless", "--bot",      "greedy",    "--seed",
                seed.c_str(),     "--max-seconds", "120",        "--data-dir", data.c_str()};
            if (!o.levelFile.empty()) {
                args.push_back("--level-file");
                args.push_back(o.levelFile.c_str());
            }
            args.push_back(nullptr);
            ::execv(o.binary.c_str(), const_cast<char* const*>(args.data()));
            ::_exit(127);
        }
        const auto deadline =
            std::chrono::steady_clock::now() +
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, o.maxDelayMs)(rng));
        int status = 0;
        bool exited = false;
        while (!(exited = ::waitpid(pid, &status, WNOHANG) == pid) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ++kills;
        } else {
            ++finished;
            // A finished run must have been a clean one: exit 0 and no word about the store.
            std::string err;
            if (FILE* f = std::fopen(log.c_str(), "r")) {
                char buf[512];
                while (std::fgets(buf, sizeof buf, f)) err += buf;
                std::fclose(f);
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                err.find("Preference store") != std::string::npos) {
                std::fprintf(stderr, "run %d ended badly (status %d): %s\n", run, status, err.c_str());
                ++failures;
            }
        }
        const fs::path store = data / "prefs.db";
        if (const std::string bad = Integrity(store, scratch); !bad.empty() && fs::exists(store)) {
            std::fprintf(stderr, "run %d: integrity_check: %s\n", run, bad.c_str());
            ++failures;
        }
        const engine::PrefsSnapshot snap = engine::PrefsInspector::Inspect(store);
        if (snap.verdict == engine::PrefsSnapshot::Verdict::Refused) {
            std::fprintf(stderr, "run %d: the game would refuse the store: %s\n", run, snap.reason.c_str());
            ++failures;
        }
        const std::optional<int> level = PlayingLevel(snap);
        if (!level || *level < last) {
            std::fprintf(stderr, "run %d: progress went back from %d to %s\n", run, last,
                         level ? std::to_string(*level).c_str() : "(unreadable)");
            ++failures;
        }
        last = level.value_or(last);
        highest = std::max(highest, last);
        if (failures > 0) break;
        if (o.levelFile.empty() && last >= 12) {  // past the shipped levels: a new player in the same folder
            fs::remove_all(data);
            fs::create_directories(data);
            last = 0;
            ++rounds;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("killtest: %d kills, %d runs finished, %d rounds, highest progress %d, %d failures, %.0f s\n",
                kills, finished, rounds, highest, failures, seconds);
    fs::remove_all(base);
    return failures == 0 ? 0 : 1;
}
