#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/Core/ManagersCore/ManagerBase.h"
#include "framework/Core/ManagersCore/ManagersContainer.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"

#include <fmt/format.h>

#include <typeindex>

namespace Ferrokit::Core::ManagersCore {

// The base of a concrete manager T (declared `class MGame : public Manager<MGame>`). It drives the
// manager's registration from the engine's lifecycle: catalogued on creation, initialised on enable
// and registered when ManagerInitialization completes, unregistered on disable.
//
// The engine hooks are final: a concrete manager cannot declare its own (it would hide the
// registration); it works through ManagerInitialization and OnManagerDisable instead.
template <class T> class Manager : public Manager<void> {
public:
    // Owned by the manager for its enabled lifetime: cleared on disable and on abort.
    Rx::CompositeDisposable LifetimeDisposables;

    // Registers now, without waiting for the initialisation (which then no longer registers).
    void ForceRegistration() {
        _skipRegistrationOnEnable = true;
        ManagersContainer* container = ManagersContainer::Available();
        if (!container) return;
        if (container->Resolve<T>()) {
            Engine::Debug::Log(fmt::format("[Manager]: Manager {0} is already registered.", Engine::FullTypeNameOf<T>()));
            return;
        }
        container->RegisterManager<T>(Self());
    }

    // For a manager that cannot work: it stays enabled but is never registered, so every waiter
    // times out instead of using it. Called from ManagerInitialization after logging the reason.
    void AbortRegistration() {
        _skipRegistrationOnEnable = true;
        LifetimeDisposables.Clear();
        if (ManagersContainer* container = ManagersContainer::Available()) container->UnregisterManager<T>(Self());
    }

protected:
    Manager() = default;

    // Prepares the manager (resolve dependencies, read configuration, subscribe). The manager is
    // registered when this task completes.
    virtual Async::Task<void> ManagerInitialization() { return Async::CompletedTask(); }
    // Called at the end of every disable, after unregistration and disposal of the lifetime bag.
    virtual void OnManagerDisable() {}

    void Awake() final {
        if (ManagersContainer* container = ManagersContainer::Available())
            container->AddManagerToCatalog(std::type_index(typeid(*this)));
    }
    void Start() final {}
    void OnEnable() final {
        _skipRegistrationOnEnable = false;
        Async::Task<void> initialization = ManagerInitialization();
        auto core = initialization.Core();
        auto onDone = [this, core] {
            if (core->Status() == Async::TaskStatus::Faulted) {
                // Not caught here: reported as the unhandled failure it is; the manager stays unregistered.
                core->MarkErrorObserved();
                Engine::Debug::LogUnhandled(core->Error(), &GetGameObject());
                return;
            }
            if (core->Status() != Async::TaskStatus::Succeeded || _skipRegistrationOnEnable) return;
            if (ManagersContainer* container = ManagersContainer::Available()) container->RegisterManager<T>(Self());
        };
        if (core->IsDone()) {
            onDone();
            return;
        }
        auto id = core->AddCallback(onDone);
        LifetimeDisposables.Add(Rx::Disposable::Create([core, id] { core->RemoveCallback(id); }));
    }
    void OnDisable() final {
        if (ManagersContainer* container = ManagersContainer::Available()) container->UnregisterManager<T>(Self());
        LifetimeDisposables.Clear();
        OnManagerDisable();
    }
    void OnDestroy() final {
        if (ManagersContainer* container = ManagersContainer::Available())
            container->RemoveManagerFromCatalog(std::type_index(typeid(*this)));
    }

private:
    T* Self() { return static_cast<T*>(this); }

    bool _skipRegistrationOnEnable = false;
};

} // namespace Ferrokit::Core::ManagersCore
