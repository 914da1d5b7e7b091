// Cost of the preferences store's file work. A flush runs on the main thread at the end of a frame
// (at most once a second), so its time is a frame hitch the player may feel.
#include "engine/Log.h"
#include "engine/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// About as many entries as the game keeps.
constexpr int EntryCount = 30;

class ScratchFile {
public:
    ScratchFile() : _folder(fs::temp_directory_path() / ("tessaroid-prefs-bench-" + std::to_string(getpid()))) {
        fs::create_directories(_folder);
    }
    ~ScratchFile() {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    std::string Path() const { return (_folder / "prefs.sqlite").string(); }

private:
    fs::path _folder;
};

void Fill(Engine::PrefsStore& store, int round) {
    for (int i = 0; i < EntryCount; ++i) {
        const std::string key = "Key" + std::to_string(i);
        switch (i % 3) {
        case 0: store.SetInt(key, round + i); break;
        case 1: store.SetFloat(key, static_cast<float>(round) * 0.5f + static_cast<float>(i)); break;
        default: store.SetString(key, "value " + std::to_string(round + i)); break;
        }
    }
}

void BM_PrefsFlush(benchmark::State& state) {
    ScratchFile file;
    auto store = Engine::PrefsStore::Open(file.Path());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(*store, ++round);
        state.ResumeTiming();
        if (!store->Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_PrefsFlush)->Unit(benchmark::kMillisecond);

void BM_PrefsOpen(benchmark::State& state) {
    ScratchFile file;
    {
        auto store = Engine::PrefsStore::Open(file.Path());
        Fill(*store, 1);
        store->Flush();
    }
    for (auto _ : state) benchmark::DoNotOptimize(Engine::PrefsStore::Open(file.Path()));
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

// What the frame loop pays every frame when nothing changed.
void BM_PrefsFlushIfDueClean(benchmark::State& state) {
    ScratchFile file;
    auto store = Engine::PrefsStore::Open(file.Path());
    Fill(*store, 1);
    store->Flush();
    double now = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(store->FlushIfDue(now += 1.0 / 60.0));
}
BENCHMARK(BM_PrefsFlushIfDueClean);

} // namespace
