#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"
#include "framework/Core/ManagersCore/ManagerBase.h"
#include "framework/Utilities/Singleton.h"
#include "rx/ReactiveCommand.h"

#include "compat/SourceLocation.h"
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Ferrokit::Core::ManagersCore {

// The registry of managers: at most one registered manager per exact type, and a catalogue of the
// types of the managers that exist in the scene, in creation order.
class ManagersContainer : public Utilities::Singleton<ManagersContainer> {
public:
    static constexpr float DEFAULT_TIMEOUT = 30.0f;

    // The instance, or null without a warning while the application shuts down.
    // Defined out of line: the look-up (find or create the instance) is compiled once, not in every
    // source that resolves through the registry.
    static ManagersContainer* Available();

    template <class T> void RegisterManager(T* manager) {
        RegisterManager(std::type_index(typeid(T)), CheckedManager(manager));
    }
    template <class T> void UnregisterManager(T* manager) {
        CheckedManager(manager);
        _registeredManagers.erase(std::type_index(typeid(T)));
    }
    template <class T> T* Resolve() const { return static_cast<T*>(Find(std::type_index(typeid(T)))); }
    // The manager registered under exactly `managerType`, or null; for callers that know the type
    // only by its identity (a lower layer that reaches its manager through an interface).
    Manager<>* Resolve(std::type_index managerType) const { return Find(managerType); }

    template <class T>
    Async::Task<T*> ResolveAsync(float timeOut, Compat::SourceLocation caller = Compat::SourceLocation::current()) {
        Manager<>* found = co_await ResolveAsync(std::type_index(typeid(T)), timeOut, caller);
        co_return static_cast<T*>(found);
    }
    // Waits until a manager of exactly `managerType` is registered, at most `timeOut` seconds of
    // real time; yields null (and logs the time-out with the caller's site) if none arrives.
    Async::Task<Manager<>*> ResolveAsync(std::type_index managerType, float timeOut = DEFAULT_TIMEOUT,
                                         Compat::SourceLocation caller = Compat::SourceLocation::current());

    void AddManagerToCatalog(std::type_index managerType);
    void RemoveManagerFromCatalog(std::type_index managerType);
    const std::vector<std::type_index>& CatalogedManagersTypes() const { return _catalogedManagersTypes; }

    // Completes when every catalogued type has been registered or its 30-second wait has timed out.
    Async::Task<void> AllManagersRegistrationAwaiter(Compat::SourceLocation caller = Compat::SourceLocation::current());

private:
    template <class T> static Manager<>* CheckedManager(T* manager) {
        if (!manager) throw std::invalid_argument("Value cannot be null. (Parameter 'manager')");
        return manager;
    }
    // One registration: the key, and the manager registered under it.
    struct Registration {
        std::type_index Type;
        Engine::Ref<Manager<>> Instance;
    };

    void RegisterManager(std::type_index type, Manager<>* manager);
    Manager<>* Find(std::type_index type) const;

    std::unordered_map<std::type_index, Engine::Ref<Manager<>>> _registeredManagers;
    // Announces every registration to every waiter, also one made while another is being announced
    // and a manager's registration again after a disable (a property would drop both).
    Rx::ReactiveCommand<Registration> _newRegisteredManager;
    std::vector<std::type_index> _catalogedManagersTypes;
};

} // namespace Ferrokit::Core::ManagersCore
