#include "framework/Core/ECS/OnEntitySystem.h"

#include "framework/Core/ECS/EntitiesContainer.h"
#include "framework/Core/ECS/Entity.h"
#include "framework/Core/ECS/SystemClass.h"

#include <algorithm>

namespace Ferrokit::Core::ECS {
namespace {

void AppendMissing(std::vector<std::type_index>& into, const std::vector<std::type_index>& from) {
    for (std::type_index type : from)
        if (std::find(into.begin(), into.end(), type) == into.end()) into.push_back(type);
}

} // namespace

void OnEntitySystem::AfterCreation(LifecycleKey) {
    if (const SystemClass* markers = Class()) {
        AppendMissing(_requiredComponents, markers->RequiredComponents);
        AppendMissing(_excludedComponents, markers->ExcludedComponents);
    }
    AppendMissing(_requiredComponents, AdditionalRequiredComponents());
    AppendMissing(_excludedComponents, AdditionalExcludedComponents());
    _entitiesContainer = EntitiesContainer::Available();
}

void OnEntitySystem::BeforeEnable(LifecycleKey) { _affectedEntities.Clear(); }

void OnEntitySystem::AfterDisable(LifecycleKey) {
    // Detached first: disposing a bag may run code that reaches back into this system.
    auto bags = std::move(_entitiesDisposables);
    _entitiesDisposables.clear();
    for (auto& [entity, bag] : bags) bag->Dispose();
    _affectedEntities.Clear();
}

bool OnEntitySystem::Suits(const Entity& entity) const {
    const auto& enabled = entity.EnabledComponents();
    for (std::type_index type : _requiredComponents)
        if (!enabled.count(type)) return false;
    for (std::type_index type : _excludedComponents)
        if (enabled.count(type)) return false;
    return true;
}

Async::Task<void> OnEntitySystem::Initialization(CancellationToken cancellationToken) {
    _initialized.SetValue(false);
    co_await OnSystemEnable();
    cancellationToken.ThrowIfCancellationRequested();

    if (EntitiesContainer* container = _entitiesContainer.Get()) {
        // Subscribed before the registered entities are taken in, so that an entity leaving while
        // one of them is being announced is heard, and never stays behind in the system.
        LifetimeDisposables.Add(container->EntityRegistered.Subscribe([this](Entity* entity) { OnRegistrationChanged(*entity); }));
        LifetimeDisposables.Add(container->EntityUnregistered.Subscribe([this](Entity* entity) { Leave(*entity); }));
        LifetimeDisposables.Add(
            container->EntityRegistrationUpdated.Subscribe([this](Entity* entity) { OnRegistrationChanged(*entity); }));

        const std::vector<Entity*> registered = container->RegisteredEntities().Items();
        for (Entity* entity : registered) {
            // OnEntityRegistered may switch this system off, or switch entities still to come.
            cancellationToken.ThrowIfCancellationRequested();
            if (!_affectedEntities.Contains(entity) && container->IsRegistered(entity) && Suits(*entity)) Join(*entity);
        }
    }
    cancellationToken.ThrowIfCancellationRequested();
    _initialized.SetValue(true);
}

void OnEntitySystem::OnRegistrationChanged(Entity& entity) {
    // Announcements may arrive after the entity has left again (a subscriber before this one
    // switched it off): only an entity still registered can suit.
    EntitiesContainer* container = _entitiesContainer.Get();
    const bool suits = container && container->IsRegistered(&entity) && Suits(entity);
    const bool affected = _affectedEntities.Contains(&entity);
    if (suits && !affected) Join(entity);
    else if (!suits && affected) Leave(entity);
}

void OnEntitySystem::Join(Entity& entity) {
    // Member before OnEntityRegistered runs, so that the entity leaving from inside it is handled.
    _affectedEntities.Add(&entity);
    _entitiesDisposables[&entity] = std::make_unique<Rx::CompositeDisposable>();
    OnEntityRegistered(entity);
}

void OnEntitySystem::Leave(Entity& entity) {
    if (!_affectedEntities.Remove(&entity)) return;
    if (auto bag = _entitiesDisposables.extract(&entity)) bag.mapped()->Dispose();
    OnEntityUnregistered(entity);
}

void OnEntitySystem::AddToEntityDisposable(Entity* entity, Rx::DisposablePtr disposable) {
    auto found = _entitiesDisposables.find(entity);
    if (found != _entitiesDisposables.end()) found->second->Add(std::move(disposable));
}

} // namespace Ferrokit::Core::ECS
