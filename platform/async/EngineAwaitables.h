#pragma once
#include "async/TaskCompletionSource.h"
#include "engine/AsyncOperation.h"

#include <memory>

namespace Async {

// A task that completes when the engine finishes the operation (a scene load).
inline Task<void> Await(const std::shared_ptr<Engine::AsyncOperation>& operation) {
    TaskCompletionSource<void> source;
    if (!operation) {
        source.TrySetResult();
        return source.Task();
    }
    operation->OnCompleted([source] { source.TrySetResult(); });
    return source.Task();
}

} // namespace Async
