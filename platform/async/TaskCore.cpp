/*
 * Takes a task from pending to one final status and passes that on to whoever waits for it. Normal
 * completion goes through Finish, which resumes awaiters inside the call, while Cancel destroys
 * the suspended frame and leaves the awaiters to the scheduler's next update. Cores with an
 * attached frame are also linked into one global list, which CancelAllSuspended empties. Nothing
 * here takes a lock, so calls must not overlap across threads.
 */
#include "async/TaskCore.h"

#include "async/Scheduler.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Async::Detail {
namespace {
TaskCoreBase* g_registryHead = nullptr;

// Rethrowing is the standard way to learn the type behind an exception_ptr. The pointer must not
// be null.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

TaskCore<void>::~TaskCore() = default;

std::shared_ptr<TaskCore<void>> TaskCore<void>::Make() { return std::make_shared<TaskCore<void>>(); }

void TaskCoreBase::OnOwnerDestroyed() { Cancel(); }

TaskCoreBase::~TaskCoreBase() {
    UnlinkRegistry();
    if (_status == TaskStatus::Faulted && !_errorObserved && !_forgotten) Engine::Debug::LogUnhandled(_error);
}

// Covers a failure that came before this call; Finish logs one that comes later, when nobody
// listens.
void TaskCoreBase::Forget() {
    _forgotten = true;
    if (_status == TaskStatus::Faulted && !_errorObserved) {
        _errorObserved = true;
        Engine::Debug::LogUnhandled(_error);
    }
}

void TaskCoreBase::Succeed() { Finish(TaskStatus::Succeeded, nullptr); }

void TaskCoreBase::Fail(std::exception_ptr error) {
    const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    Finish(status, std::move(error));
}

void TaskCoreBase::Finish(TaskStatus status, std::exception_ptr error) {
    // The first completion wins: a late Succeed or Fail, for instance after Cancel, changes
    // nothing.
    if (_status != TaskStatus::Pending) return;
    // Waking awaiters can drop the last other reference to this core, so one is held until the
    // call ends.
    auto self = shared_from_this();
    _status = status;
    _error = std::move(error);
    Unbind();
    // Must be read before WakeAwaiters, which empties all three.
    const bool hasListeners = _awaiter || !_moreAwaiters.empty() || !_callbacks.empty();
    if (_status == TaskStatus::Faulted && !hasListeners && _forgotten) {
        _errorObserved = true;
        Engine::Debug::LogUnhandled(_error);
    }
    if (_status == TaskStatus::Canceled) _errorObserved = true; // cancellation is never "unhandled"
    WakeAwaiters(false);
}

void TaskCoreBase::Cancel() {
    if (_status != TaskStatus::Pending) return;
    auto self = shared_from_this();
    // Set before the frame goes, so that a destructor in it that reaches back here finds the task
    // already settled.
    _status = TaskStatus::Canceled;
    _error = std::make_exception_ptr(OperationCanceledException("The task was canceled: its owner was destroyed."));
    _errorObserved = true;
    Unbind();
    // Destroying a coroutine that is not suspended is undefined behaviour, so a frame that is
    // running now is left alone.
    if (_frame && !_running) {
        Compat::coroutine_handle<> frame = _frame;
        _frame = {};
        frame.destroy(); // runs the destructors of the frame's locals; the promise releases this core
    }
    WakeAwaiters(true);
}

void TaskCoreBase::WakeAwaiters(bool deferred) {
    // Everything is moved out first, so awaiters and callbacks may add or remove entries without
    // disturbing the loops below. RemoveCallback can no longer stop a callback once it has been
    // taken here. `deferred` applies to awaiters alone; callbacks run inside this call either way.
    std::shared_ptr<TaskCoreBase> first = std::move(_awaiter);
    _awaiter.reset();
    auto more = std::move(_moreAwaiters);
    _moreAwaiters.clear();
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();

    auto wake = [deferred](const std::shared_ptr<TaskCoreBase>& awaiter) {
        if (!awaiter) return;
        if (!deferred) awaiter->Resume();
        else if (!Scheduler::ResumeNextUpdate(awaiter)) awaiter->Cancel(); // engine gone: nothing will run it
    };
    wake(first);
    for (auto& awaiter : more) wake(awaiter);
    for (auto& [id, callback] : callbacks) {
        try {
            callback();
        } catch (...) {
            Engine::Debug::LogUnhandled(std::current_exception());
        }
    }
}

void TaskCoreBase::AddAwaiter(std::shared_ptr<TaskCoreBase> awaiter) {
    if (!_awaiter) _awaiter = std::move(awaiter);
    else _moreAwaiters.push_back(std::move(awaiter));
}

TaskCoreBase::CallbackId TaskCoreBase::AddCallback(std::function<void()> callback) {
    CallbackId id = _nextCallbackId++;
    _callbacks.emplace_back(id, std::move(callback));
    return id;
}

void TaskCoreBase::RemoveCallback(CallbackId id) {
    _callbacks.erase(std::remove_if(_callbacks.begin(), _callbacks.end(), [id](const auto& e) { return e.first == id; }),
                     _callbacks.end());
}

void TaskCoreBase::Resume() {
    // A resume queued for the next update can arrive after the core was cancelled or its frame
    // detached. The _running test stops a coroutine from being resumed from within itself.
    if (_status != TaskStatus::Pending || !_frame || _running) return;
    // The coroutine may finish and release its core during resume, yet _running is still written
    // afterwards.
    auto self = shared_from_this();
    Engine::Runtime::OwnerScope owner(Owner());
    Engine::Runtime::IterationScope iteration;
    _running = true;
    _frame.resume();
    _running = false;
}

void TaskCoreBase::AttachFrame(Compat::coroutine_handle<> frame) {
    _frame = frame;
    LinkRegistry();
    Scheduler::EnsureRunning();
}

void TaskCoreBase::DetachFrame() {
    _frame = {};
    UnlinkRegistry();
}

void TaskCoreBase::LinkRegistry() {
    if (_inRegistry) return;
    _inRegistry = true;
    _registryPrev = nullptr;
    // New cores go in at the head. Links in both directions let UnlinkRegistry remove a core
    // without a search.
    _registryNext = g_registryHead;
    if (g_registryHead) g_registryHead->_registryPrev = this;
    g_registryHead = this;
}

void TaskCoreBase::UnlinkRegistry() {
    if (!_inRegistry) return;
    _inRegistry = false;
    if (_registryPrev) _registryPrev->_registryNext = _registryNext;
    else g_registryHead = _registryNext;
    if (_registryNext) _registryNext->_registryPrev = _registryPrev;
    _registryPrev = _registryNext = nullptr;
}

void TaskCoreBase::CancelAllSuspended() {
    while (TaskCoreBase* core = g_registryHead) {
        // Unlinking first moves the head on even when Cancel returns early, so the loop always
        // advances. The head is read afresh each round because destroying a frame can unlink other
        // cores.
        core->UnlinkRegistry();
        if (core->_frame) core->Cancel();
    }
}

} // namespace Async::Detail
