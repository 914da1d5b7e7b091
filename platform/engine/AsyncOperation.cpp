/*
 * Keeps completion callbacks until Complete runs them once, in the order they were added.
 */
#include "engine/AsyncOperation.h"

#include "engine/Log.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (_done) {
        callback();
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete(bool succeeded, std::string error) {
    if (_done) return;
    _done = true;
    _succeeded = succeeded;
    _error = std::move(error);
    // With _done already set, a callback registered by one of these runs at once instead of
    // joining the list being walked.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            Debug::LogUnhandled(std::current_exception());
        }
    }
}

} // namespace Engine
