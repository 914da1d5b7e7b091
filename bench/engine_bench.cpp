// Frame-loop and task costs of the headless engine.
#include "async/Async.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class Spinner : public Engine::Behaviour {
public:
    int Ticks = 0;

protected:
    void Update() override { ++Ticks; }
};

class Idle : public Engine::Behaviour {};

std::unique_ptr<Engine::Runtime> MakeRuntime() {
    Engine::Debug::SetConsoleEnabled(false);
    return std::make_unique<Engine::Runtime>();
}

// One frame with N behaviours that each have an Update, plus N that have none.
void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
    auto runtime = MakeRuntime();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Spinner");
        object->AddComponent<Spinner>();
        object->AddComponent<Idle>();
    }
    runtime->RunFrame();
    runtime->RunFrame();
    for (auto _ : state) runtime->RunFrame();
    state.counters["behaviours"] = count;
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    auto runtime = MakeRuntime();
    for (auto _ : state) runtime->RunFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

Async::Task<void> EveryFrameForever(int* resumes) {
    for (;;) {
        co_await Async::DelayFrame(1);
        ++*resumes;
    }
}

// N tasks each waiting one frame, resumed by one frame; the per-task cost is the frame time over N
// (the empty frame above is the part that does not depend on N).
void BM_TaskResumedAfterOneFrame(benchmark::State& state) {
    auto runtime = MakeRuntime();
    const int count = static_cast<int>(state.range(0));
    int resumes = 0;
    std::vector<Async::Task<void>> tasks;
    for (int i = 0; i < count; ++i) tasks.push_back(EveryFrameForever(&resumes));
    runtime->RunFrame();
    for (auto _ : state) runtime->RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    tasks.clear();
}
BENCHMARK(BM_TaskResumedAfterOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
