#pragma once
#include "async/Task.h"

#include <vector>

namespace Async {

// Completes when every task has completed; fails with the first failure in list order.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    for (auto& task : tasks) co_await task;
}

template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) results.push_back(co_await task);
    co_return results;
}

template <class... Tasks> Task<void> WhenAll(Task<void> first, Tasks... rest) {
    std::vector<Task<void>> all{std::move(first), std::move(rest)...};
    co_await WhenAll(std::move(all));
}

} // namespace Async
