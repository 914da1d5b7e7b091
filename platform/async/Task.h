#pragma once
#include "async/TaskCore.h"
#include "engine/Runtime.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Async {

template <class T = void> class Task;

namespace Detail {

// Common part of every task coroutine's promise. Tasks start eagerly: the body runs inside the call
// until its first real suspension. A coroutine created inside a behaviour's callback (or inside a
// task bound to one) is bound to that behaviour.
class PromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> bool await_suspend(std::coroutine_handle<P> frame) noexcept {
            PromiseBase& promise = frame.promise();
            std::shared_ptr<TaskCoreBase> core = promise._core;
            core->DetachFrame();
            if (promise._error) core->Fail(promise._error);
            else core->Succeed();
            return false; // run on to the end: the frame destroys itself
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    const std::shared_ptr<TaskCoreBase>& CoreBase() const { return _core; }

protected:
    void Bind(std::shared_ptr<TaskCoreBase> core, std::coroutine_handle<> frame) {
        _core = std::move(core);
        _core->AttachFrame(frame);
        if (Engine::Behaviour* owner = Engine::Runtime::CurrentOwner()) _core->BindTo(owner);
    }
    ~PromiseBase() {
        if (_core) _core->DetachFrame();
    }

    std::shared_ptr<TaskCoreBase> _core;
    std::exception_ptr _error;
};

template <class T> class Promise final : public PromiseBase {
public:
    Promise() : _typed(std::make_shared<TaskCore<T>>()) {
        Bind(_typed, std::coroutine_handle<Promise>::from_promise(*this));
    }
    Task<T> get_return_object();
    template <class U> void return_value(U&& value) { _typed->Result.emplace(std::forward<U>(value)); }

private:
    std::shared_ptr<TaskCore<T>> _typed;
};

template <> class Promise<void> final : public PromiseBase {
public:
    Promise() : _typed(std::make_shared<TaskCore<void>>()) {
        Bind(_typed, std::coroutine_handle<Promise>::from_promise(*this));
    }
    Task<void> get_return_object();
    void return_void() {}

private:
    std::shared_ptr<TaskCore<void>> _typed;
};

template <class T> struct TaskAwaiter {
    std::shared_ptr<TaskCore<T>> Core;

    bool await_ready() const noexcept { return !Core || Core->IsDone(); }
    template <class P> void await_suspend(std::coroutine_handle<P> awaiting) {
        Core->AddAwaiter(awaiting.promise().CoreBase());
    }
    T await_resume() {
        if (!Core) throw std::logic_error("awaited an empty task");
        if (Core->Status() != TaskStatus::Succeeded) {
            Core->MarkErrorObserved();
            std::rethrow_exception(Core->Error());
        }
        if constexpr (!std::is_void_v<T>) return *Core->Result;
    }
};

} // namespace Detail

// An asynchronous unit of work resumed on the main thread. It completes, fails with an exception
// that reaches its awaiter, or is cancelled when the behaviour it is bound to is destroyed (an
// awaiter then sees OperationCanceledException). A failure nobody awaits is logged as unhandled.
template <class T> class Task {
public:
    using promise_type = Detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskCore<T>> core) : _core(std::move(core)) {}

    bool IsValid() const { return static_cast<bool>(_core); }
    bool IsCompleted() const { return _core && _core->IsDone(); }
    TaskStatus Status() const { return _core ? _core->Status() : TaskStatus::Pending; }
    // The result of a task that succeeded; throws its failure otherwise.
    decltype(auto) Result() const {
        Detail::TaskAwaiter<T> awaiter{_core};
        if (!IsCompleted()) throw std::logic_error("the task has not completed");
        return awaiter.await_resume();
    }
    // Fire and forget: a failure is logged as unhandled as soon as it happens.
    void Forget() const {
        if (_core) _core->Forget();
    }
    Detail::TaskAwaiter<T> operator co_await() const { return {_core}; }
    const std::shared_ptr<Detail::TaskCore<T>>& Core() const { return _core; }

    static Task FromCore(std::shared_ptr<Detail::TaskCore<T>> core) { return Task(std::move(core)); }

private:
    std::shared_ptr<Detail::TaskCore<T>> _core;
};

template <class T> Task<T> Detail::Promise<T>::get_return_object() { return Task<T>(_typed); }
inline Task<void> Detail::Promise<void>::get_return_object() { return Task<void>(_typed); }

// A task that is already complete.
inline Task<void> CompletedTask() {
    auto core = std::make_shared<Detail::TaskCore<void>>();
    core->Succeed();
    return Task<void>(core);
}
template <class T> Task<T> FromResult(T value) {
    auto core = std::make_shared<Detail::TaskCore<T>>();
    core->Result.emplace(std::move(value));
    core->Succeed();
    return Task<T>(core);
}

} // namespace Async
