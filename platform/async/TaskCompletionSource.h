/*
 * Lets code outside a coroutine finish a task by hand. Copies of a source and the tasks it hands
 * out share one core, so a completion made through one copy is seen by them all. The first TrySet
 * call settles the core and wakes its awaiters before returning; later ones return false and
 * change nothing.
 */
#pragma once
#include "async/Task.h"

namespace Async {

// A task completed by hand: the bridge from callbacks (a reactive value, a timer) to co_await.
template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : _core(std::make_shared<Detail::TaskCore<T>>()) {}

    Async::Task<T> Task() const { return Async::Task<T>(_core); }
    bool IsDone() const { return _core->IsDone(); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>> bool TrySetResult(U value) const {
        if (_core->IsDone()) return false;
        // Stored before Succeed, which resumes awaiters inside the call: they may read the result
        // at once.
        _core->Result.emplace(std::move(value));
        _core->Succeed();
        return true;
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>> bool TrySetResult() const {
        if (_core->IsDone()) return false;
        _core->Succeed();
        return true;
    }
    bool TrySetException(std::exception_ptr error) const {
        if (_core->IsDone()) return false;
        _core->Fail(std::move(error));
        return true;
    }
    bool TrySetCanceled() const {
        if (_core->IsDone()) return false;
        _core->Fail(std::make_exception_ptr(OperationCanceledException()));
        return true;
    }

private:
    std::shared_ptr<Detail::TaskCore<T>> _core;
};

} // namespace Async
