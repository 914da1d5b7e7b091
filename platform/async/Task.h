#pragma once
#include "async/TaskCore.h"
#include "engine/Runtime.h"

#include "compat/Coroutine.h"
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Async {

template <class T = void> class Task;

namespace Detail {

// The behaviour a coroutine belongs to when it is a member coroutine of that behaviour: the compiler
// hands a member coroutine's object to the promise's constructor as its first argument. Null for
// any other first argument (a lambda's closure, a value, a non-behaviour object).
template <class First> Engine::Behaviour* MemberOwner(First& first) {
    using Object = std::remove_cv_t<First>;
    if constexpr (std::is_class_v<Object> && std::is_base_of_v<Engine::Behaviour, Object>)
        return const_cast<Engine::Behaviour*>(static_cast<const Engine::Behaviour*>(&first));
    else return nullptr;
}

// Common part of every task coroutine's promise. Tasks start eagerly: the body runs inside the call
// until its first real suspension.
//
// Binding: a member coroutine of a behaviour belongs to that behaviour, whoever calls it, so it is
// cancelled when that behaviour is destroyed and never when the caller is. Any other coroutine (a
// lambda, a free function) is bound to the behaviour whose callback, or bound task, starts it. A
// free coroutine whose first parameter is a behaviour counts as that behaviour's, like a member.
class PromiseBase {
public:
    Compat::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> bool await_suspend(Compat::coroutine_handle<P> frame) noexcept {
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
    void Bind(std::shared_ptr<TaskCoreBase> core, Compat::coroutine_handle<> frame, Engine::Behaviour* memberOwner) {
        _core = std::move(core);
        _core->AttachFrame(frame);
        Engine::Behaviour* owner = memberOwner ? memberOwner : Engine::Runtime::CurrentOwner();
        if (owner) _core->BindTo(owner);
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
        Bind(_typed, Compat::coroutine_handle<Promise>::from_promise(*this), nullptr);
    }
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) : _typed(std::make_shared<TaskCore<T>>()) {
        Bind(_typed, Compat::coroutine_handle<Promise>::from_promise(*this), MemberOwner(first));
    }
    Task<T> get_return_object();
    template <class U> void return_value(U&& value) { _typed->Result.emplace(std::forward<U>(value)); }

private:
    std::shared_ptr<TaskCore<T>> _typed;
};

template <> class Promise<void> final : public PromiseBase {
public:
    Promise() : _typed(TaskCore<void>::Make()) {
        Bind(_typed, Compat::coroutine_handle<Promise>::from_promise(*this), nullptr);
    }
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) : _typed(TaskCore<void>::Make()) {
        Bind(_typed, Compat::coroutine_handle<Promise>::from_promise(*this), MemberOwner(first));
    }
    Task<void> get_return_object();
    void return_void() {}

private:
    std::shared_ptr<TaskCore<void>> _typed;
};

template <class T> struct TaskAwaiter {
    std::shared_ptr<TaskCore<T>> Core;

    bool await_ready() const noexcept { return !Core || Core->IsDone(); }
    template <class P> void await_suspend(Compat::coroutine_handle<P> awaiting) {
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
    auto core = Detail::TaskCore<void>::Make();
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
