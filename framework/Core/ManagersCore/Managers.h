#pragma once
#include "async/Task.h"
#include "framework/Core/ManagersCore/ManagersContainer.h"

#include "compat/SourceLocation.h"

namespace Ferrokit::Core::ManagersCore {

// Static facade over the registry's one instance. While the app shuts down there is no registry,
// and every resolve yields no manager.
class Managers {
public:
    template <class T> static T* Resolve() {
        ManagersContainer* container = ManagersContainer::Available();
        return container ? container->Resolve<T>() : nullptr;
    }
    static Manager<>* Resolve(std::type_index managerType) {
        ManagersContainer* container = ManagersContainer::Available();
        return container ? container->Resolve(managerType) : nullptr;
    }
    // Waits at most 30 seconds of real time for a manager of exactly type T.
    template <class T>
    static Async::Task<T*> ResolveAsync(Compat::SourceLocation caller = Compat::SourceLocation::current()) {
        ManagersContainer* container = ManagersContainer::Available();
        if (!container) return Async::FromResult<T*>(nullptr);
        return container->ResolveAsync<T>(ManagersContainer::DEFAULT_TIMEOUT, caller);
    }
    static Async::Task<void> AllManagersRegistration(Compat::SourceLocation caller = Compat::SourceLocation::current());
};

} // namespace Ferrokit::Core::ManagersCore
