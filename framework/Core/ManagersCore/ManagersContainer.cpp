/*
 * Keeps the table of registered managers and lets coroutines wait for one that has not registered
 * yet. RegisterManager stores the entry and then executes a command; a pending ResolveAsync is
 * subscribed to that command and races it against a real-time timer. The catalogue is a separate
 * list of types that registration does not touch; AllManagersRegistrationAwaiter walks it and
 * awaits ResolveAsync for one type after another.
 */
#include "framework/Core/ManagersCore/ManagersContainer.h"

#include "async/TaskCompletionSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "rx/FrameSources.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ferrokit::Core::ManagersCore {
namespace {

std::string DescribeCallSite(const Compat::SourceLocation& where) {
    return fmt::format("at {0} (in {1}:{2})", where.function_name(), where.file_name(), where.line());
}

// Disposes a subscription when the waiting frame ends, also when the frame is destroyed because
// its owner was.
struct DisposeOnExit {
    Rx::DisposablePtr Subscription;
    ~DisposeOnExit() {
        if (Subscription) Subscription->Dispose();
    }
};

} // namespace

ManagersContainer* ManagersContainer::Available() { return IsShuttingDown() ? nullptr : Instance(); }

// Null covers both a missing key and an entry whose reference yields no manager.
Manager<>* ManagersContainer::Find(std::type_index type) const {
    auto found = _registeredManagers.find(type);
    return found != _registeredManagers.end() ? found->second.Get() : nullptr;
}

void ManagersContainer::RegisterManager(std::type_index type, Manager<>* manager) {
    // An entry with an empty reference does not block and is replaced below. The count test comes
    // first because operator[] would insert an empty entry for an unknown type.
    if (_registeredManagers.count(type) && _registeredManagers[type]) {
        Engine::Debug::LogError("[ManagersContainer]: Couldn't register manager " +
                                fmt::format("{0} -> {1}! ", Engine::FullTypeName(type), manager->GetGameObject().Name()) +
                                "Another instance of this manager is already registered.");
        return;
    }
    // Stored before the announcement, so a waiter resumed inside Execute already finds the manager
    // through Resolve.
    _registeredManagers[type] = Engine::Ref<Manager<>>(manager);
    _newRegisteredManager.Execute(Registration{type, Engine::Ref<Manager<>>(manager)}); // wakes the waiters, in this call
}

Async::Task<Manager<>*> ManagersContainer::ResolveAsync(std::type_index managerType, float timeOut,
                                                       Compat::SourceLocation caller) {
    const std::string callSite = DescribeCallSite(caller);
    if (Manager<>* registered = Find(managerType)) co_return registered;

    Async::TaskCompletionSource<Manager<>*> arrival;
    bool timedOut = false;
    // The callback holds timedOut by reference. The guard is declared after the flag, so it is
    // destroyed first and disposes the subscription while the flag still exists.
    DisposeOnExit timer{Rx::TimerRealtime(timeOut).Subscribe([arrival, &timedOut](auto) {
        timedOut = true;
        arrival.TrySetResult(nullptr);
    })};
    // Matched by the key, as Resolve finds it. A command replays nothing: a registration made before
    // this point was found above.
    DisposeOnExit wait{_newRegisteredManager.Subscribe([arrival, managerType](const Registration& registered) {
        if (registered.Type == managerType && registered.Instance) arrival.TrySetResult(registered.Instance.Get());
    })};
    Manager<>* result = co_await arrival.Task();
    // Both tests matter: if the timer fires after a manager has arrived, the flag is set but the
    // result is not null, and no time-out is logged.
    if (!result && timedOut) {
        Engine::Debug::LogError(
            fmt::format("[ManagersContainer]: Awaiting for {0} Manager timed out!", Engine::FullTypeName(managerType)));
        Engine::Debug::LogError("StackTrace: " + callSite);
    }
    co_return result;
}

void ManagersContainer::AddManagerToCatalog(std::type_index managerType) {
    if (std::find(_catalogedManagersTypes.begin(), _catalogedManagersTypes.end(), managerType) !=
        _catalogedManagersTypes.end()) {
        Engine::Debug::LogError(fmt::format("[ManagersContainer]: Couldn't add {0} manager to catalog ",
                                            Engine::FullTypeName(managerType)) +
                                "Another instance of this manager is already added.");
        return;
    }
    _catalogedManagersTypes.push_back(managerType);
}

void ManagersContainer::RemoveManagerFromCatalog(std::type_index managerType) {
    auto found = std::find(_catalogedManagersTypes.begin(), _catalogedManagersTypes.end(), managerType);
    if (found != _catalogedManagersTypes.end()) _catalogedManagersTypes.erase(found);
}

Async::Task<void> ManagersContainer::AllManagersRegistrationAwaiter(Compat::SourceLocation caller) {
    // Walked by index, so managers created or destroyed meanwhile do not break the walk; the
    // container itself may go away during a wait (the app quits).
    Engine::Ref<ManagersContainer> self(this);
    // The waits run in sequence, so their limits add up: three types that never register take
    // about 90 seconds. The size is read again on each pass, which includes types catalogued
    // during a wait.
    for (size_t i = 0; self && i < self->_catalogedManagersTypes.size(); ++i) {
        std::type_index type = self->_catalogedManagersTypes[i];
        // The result is dropped, so a time-out does not stop the walk.
        co_await self->ResolveAsync(type, DEFAULT_TIMEOUT, caller);
    }
}

Async::Task<void> Managers::AllManagersRegistration(Compat::SourceLocation caller) {
    ManagersContainer* container = ManagersContainer::Available();
    if (!container) co_return;
    co_await container->AllManagersRegistrationAwaiter(caller);
}

} // namespace Ferrokit::Core::ManagersCore
