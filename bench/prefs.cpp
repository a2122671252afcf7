// Cost of one preference read and one preference write on a real store file.
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lib/zanth/persistent/PrefValue.h"

namespace {

using lib::zanth::PersistentDataObject::PrefValue;

struct TempStore {
    // The process id in the name gives runs at the same time separate stores.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pinfall-bench-prefs-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Prefs> prefs;
    TempStore() {
        std::filesystem::remove_all(dir);
        prefs = engine::Prefs::Open(dir / "prefs.db");
    }
    ~TempStore() {
        // The store has to go before its directory does; left to the member's own destructor, it
        // would close only after the files were removed.
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_PrefValueRead(benchmark::State& state) {
    TempStore s;
    // SkipWithError does not return: the lines below still run, and only the timed loop is
    // skipped.
    if (!s.prefs->IsPersistent()) state.SkipWithError(s.prefs->LastError().c_str());
    PrefValue<int> live(*s.prefs, nullptr, "Live", 5);
    live.Value(3);
    for (auto _ : state) benchmark::DoNotOptimize(live.Value());
}
BENCHMARK(BM_PrefValueRead);

void BM_PrefValueWrite(benchmark::State& state) {
    TempStore s;
    if (!s.prefs->IsPersistent()) state.SkipWithError(s.prefs->LastError().c_str());
    PrefValue<int> coin(*s.prefs, nullptr, "Coin", 100);
    int v = 0;
    // The value rises by one each time, so no write repeats the one before it.
    for (auto _ : state) coin.Value(++v);
    state.counters["store_writes"] = static_cast<double>(s.prefs->WriteCount());
}
BENCHMARK(BM_PrefValueWrite);

}  // namespace

BENCHMARK_MAIN();
