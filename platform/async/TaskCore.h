#pragma once
#include "engine/OwnedWork.h"

#include "compat/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Async {

enum class TaskStatus : uint8_t { Pending, Succeeded, Faulted, Canceled };

// The failure an awaiter sees when the task it waits for was cancelled (its owner was destroyed).
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    using std::runtime_error::runtime_error;
};

namespace Detail {

// State shared by a task's coroutine frame, its Task handles and whoever waits for it.
// A coroutine's core is bound to the behaviour that was running when the coroutine was created, so
// the engine cancels it when that behaviour is destroyed: the frame is destroyed, never resumed.
class TaskCoreBase : public Engine::OwnedWork, public std::enable_shared_from_this<TaskCoreBase> {
public:
    using CallbackId = uint64_t;

    ~TaskCoreBase() override;

    TaskStatus Status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Pending; }
    const std::exception_ptr& Error() const { return _error; }
    void MarkErrorObserved() { _errorObserved = true; }
    // A fire-and-forget task reports its failure as soon as it fails.
    void Forget();

    // Completion, from the coroutine's end or from a completion source. Wakes awaiters synchronously.
    void Succeed();
    void Fail(std::exception_ptr error);
    // Cancels a pending task: its frame is destroyed and its awaiters resume with a cancellation
    // failure at the next update. Safe to call more than once.
    void Cancel();

    // One coroutine awaits this core (the common case); more are kept in a list.
    void AddAwaiter(std::shared_ptr<TaskCoreBase> awaiter);
    // Plain callbacks run on completion (observables, when-all, engine adapters).
    CallbackId AddCallback(std::function<void()> callback);
    void RemoveCallback(CallbackId id);

    // Resumes this core's suspended coroutine, unless it was cancelled meanwhile.
    void Resume();

    // Coroutine side.
    void AttachFrame(Compat::coroutine_handle<> frame);
    void DetachFrame();
    bool HasFrame() const { return static_cast<bool>(_frame); }

    // Every coroutine still suspended when the engine is torn down is cancelled, so no frame leaks.
    static void CancelAllSuspended();

protected:
    void OnOwnerDestroyed() override;

private:
    void Finish(TaskStatus status, std::exception_ptr error);
    void WakeAwaiters(bool deferred);
    void LinkRegistry();
    void UnlinkRegistry();

    TaskStatus _status = TaskStatus::Pending;
    bool _errorObserved = false;
    bool _forgotten = false;
    bool _running = false;
    std::exception_ptr _error;
    Compat::coroutine_handle<> _frame;
    std::shared_ptr<TaskCoreBase> _awaiter;
    std::vector<std::shared_ptr<TaskCoreBase>> _moreAwaiters;
    std::vector<std::pair<CallbackId, std::function<void()>>> _callbacks;
    CallbackId _nextCallbackId = 1;
    // Registry of cores with a live frame (intrusive, for teardown).
    TaskCoreBase* _registryPrev = nullptr;
    TaskCoreBase* _registryNext = nullptr;
    bool _inRegistry = false;
};

template <class T> class TaskCore final : public TaskCoreBase {
public:
    std::optional<T> Result;
};

// The untyped core is the most common one: made and destroyed out of line, so that its vtable and
// its shared allocation are compiled once rather than in every source with a coroutine.
template <> class TaskCore<void> final : public TaskCoreBase {
public:
    ~TaskCore() override;
    static std::shared_ptr<TaskCore> Make();
};

} // namespace Detail
} // namespace Async
