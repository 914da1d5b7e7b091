/*
 * Carries a system component from creation to destruction: catalogued by its runtime type on
 * waking, initialised asynchronously on each enable, and taken out of the catalogue at the end.
 * The _initialized flag links these stages: Initialization raises it once OnSystemEnable has
 * finished, and the three update methods forward to the derived system only while it is true.
 * Disabling cancels an initialisation still in flight.
 */
#include "framework/Core/ECS/BaseSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/Core/ECS/SystemClasses.h"
#include "framework/Core/ECS/SystemsContainer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ferrokit::Core::ECS {

void BaseSystem::Awake() {
    _initialized.SetValue(false);
    const std::type_index type = Engine::RuntimeType(*this);
    _class = SystemClasses::Find(type);
    if (!_class)
        LogError(fmt::format("System class {0} is not registered: its class markers are ignored. "
                             "Its source file needs TESSAROID_REGISTER_SYSTEM.",
                             Engine::FullTypeName(type)));
    // Merges the class's tags into the system's own without duplicates: A merged with A and B
    // gives A and B.
    if (_class)
        for (const std::string& tag : _class->Tags)
            if (std::find(_tags.begin(), _tags.end(), tag) == _tags.end()) _tags.push_back(tag);
    if (SystemsContainer* container = SystemsContainer::Available()) container->AddSystemToCatalog(this, type);
    AfterCreation(LifecycleKey());
}

void BaseSystem::Start() { CheckRequiredSystems(); }

void BaseSystem::OnEnable() {
    BeforeEnable(LifecycleKey());
    // OnDisable cancels and drops the source, so each enable needs a fresh one.
    _initializationCT.emplace();
    // Nobody awaits the enable: a failure is reported as unhandled, the system stays uninitialised.
    EnableProcedure(_initializationCT->Token()).Forget();
}

Async::Task<void> BaseSystem::EnableProcedure(CancellationToken cancellationToken) {
    try {
        co_await Initialization(cancellationToken);
    } catch (const Async::OperationCanceledException&) {
        // The library never reports a cancellation, but a system switched off in the middle of its
        // initialisation is worth seeing in the log.
        Engine::Debug::LogUnhandled(std::current_exception(), &GetGameObject());
        co_return;
    }
    CheckRequiredSystems();
}

Async::Task<void> BaseSystem::Initialization(CancellationToken cancellationToken) {
    // A re-enabled system may still hold true from its previous run; lowering it keeps updates
    // from being forwarded while OnSystemEnable is suspended.
    _initialized.SetValue(false);
    co_await OnSystemEnable();
    // The system may have been disabled during the await; throwing here keeps a late finish from
    // marking it initialised.
    cancellationToken.ThrowIfCancellationRequested();
    _initialized.SetValue(true);
}

// Runs at Start and again after each completed initialisation. Without a container every required
// class counts as missing; the result is only logged, nothing is stopped.
void BaseSystem::CheckRequiredSystems() const {
    if (!_class) return;
    SystemsContainer* container = SystemsContainer::Available();
    for (std::type_index required : _class->RequiredSystems)
        if (!container || !container->CheckIfSystemEnabled(required))
            LogError(fmt::format("Missing required system! EntitySystem = {0}; requiredSystem = {1}",
                                 Engine::FullTypeName(Engine::RuntimeType(*this)), Engine::FullTypeName(required)));
}

void BaseSystem::OnDisable() {
    BeforeDisable(LifecycleKey());
    if (_initializationCT) _initializationCT->Cancel();
    _initializationCT.reset();
    // What LifetimeDisposables holds is released before OnSystemDisable, so derived clean-up must
    // not rely on it.
    LifetimeDisposables.Clear();
    OnSystemDisable();
    AfterDisable(LifecycleKey());
}

void BaseSystem::OnDestroy() {
    // Only this system's own entry: a refused second system of the class leaves the first catalogued.
    SystemsContainer* container = SystemsContainer::Available();
    const std::type_index type = Engine::RuntimeType(*this);
    if (container && container->CatalogedSystem(type) == this) container->RemoveSystemFromCatalog(type);
}

void BaseSystem::Update() {
    if (_initialized.Value()) OnSystemUpdate();
}

void BaseSystem::FixedUpdate() {
    if (_initialized.Value()) OnSystemFixedUpdate();
}

void BaseSystem::LateUpdate() {
    if (_initialized.Value()) OnSystemLateUpdate();
}

} // namespace Ferrokit::Core::ECS
