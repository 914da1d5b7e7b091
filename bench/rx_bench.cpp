// Notification cost of the reactive sources: the path every value change in the game takes.
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Goal: under 20 ns per change.
void RxReactivePropertyChangeOneSubscriber(benchmark::State& state) {
    Rx::ReactiveProperty<int> property{0};
    int64_t sum = 0;
    auto subscription = property.Subscribe([&sum](int value) { sum += value; });
    int value = 0;
    for (auto _ : state) {
        // The pre-increment makes each value differ from the stored one (1 over the initial 0,
        // then 2 over 1), so no set takes the equal-value early-out.
        property.SetValue(++value);
        benchmark::DoNotOptimize(sum);
    }
    // The handler writes to the local sum by reference, so the subscription ends while sum still
    // exists.
    subscription->Dispose();
}
BENCHMARK(RxReactivePropertyChangeOneSubscriber);

// The early-out every equal set takes.
void RxReactivePropertySetEqualValue(benchmark::State& state) {
    Rx::ReactiveProperty<int> property{1};
    int64_t sum = 0;
    auto subscription = property.Subscribe([&sum](int value) { sum += value; });
    for (auto _ : state) {
        // The property was created with 1, so each set repeats the stored value and the handler's
        // addition is not part of the cost.
        property.SetValue(1);
        benchmark::DoNotOptimize(sum);
    }
    subscription->Dispose();
}
BENCHMARK(RxReactivePropertySetEqualValue);

// Goal: under 40 ns per execute.
void RxReactiveCommandExecuteThreeSubscribers(benchmark::State& state) {
    Rx::ReactiveCommand<> command;
    int64_t a = 0, b = 0, c = 0;
    auto first = command.Subscribe([&a] { ++a; });
    auto second = command.Subscribe([&b] { ++b; });
    auto third = command.Subscribe([&c] { ++c; });
    for (auto _ : state) {
        command.Execute();
        benchmark::DoNotOptimize(a);
    }
    // Inside the loop only a reaches the optimiser barrier; reading b and c here keeps the other
    // two handlers' counts from being discarded as unused.
    benchmark::DoNotOptimize(b + c);
    first->Dispose();
    second->Dispose();
    third->Dispose();
}
BENCHMARK(RxReactiveCommandExecuteThreeSubscribers);

void RxReactiveCommandExecuteWithValueThreeSubscribers(benchmark::State& state) {
    Rx::ReactiveCommand<int> command;
    int64_t sum = 0;
    auto first = command.Subscribe([&sum](int value) { sum += value; });
    // Subtracting here leaves a net gain of one value per execute: for 5, sum goes +5, -5, +5 and
    // ends 5 higher.
    auto second = command.Subscribe([&sum](int value) { sum -= value; });
    auto third = command.Subscribe([&sum](int value) { sum += value; });
    int value = 0;
    for (auto _ : state) {
        command.Execute(++value);
        benchmark::DoNotOptimize(sum);
    }
    first->Dispose();
    second->Dispose();
    third->Dispose();
}
BENCHMARK(RxReactiveCommandExecuteWithValueThreeSubscribers);

} // namespace
