#pragma once
#include "engine/Ref.h"
#include "framework/Core/ECS/BaseSystem.h"
#include "framework/Core/ECS/OrderedSet.h"
#include "rx/CompositeDisposable.h"
#include "rx/IDisposable.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Ferrokit::Core::ECS {

class Entity;
class EntitiesContainer;

// A system acting on the entities that suit it: every required component class among the
// entity's enabled components and no excluded one. It follows the entities container while it is
// initialised, and rebuilds its membership from the registered entities on every enable.
//
// Each affected entity has a subscription bag (AddToEntityDisposable) that is disposed when the
// entity leaves the system or the system is disabled.
class OnEntitySystem : public BaseSystem {
public:
    // The entities that suit the system now. Copy before iterating when the loop may disable an
    // entity: it leaves at once.
    const OrderedSet<Entity*>& AffectedEntities() const { return _affectedEntities; }
    const std::vector<std::type_index>& RequiredComponents() const { return _requiredComponents; }
    const std::vector<std::type_index>& ExcludedComponents() const { return _excludedComponents; }
    bool Suits(const Entity& entity) const;

    // Ties `disposable` to the entity's stay in this system. For an entity the system does not
    // track it is neither stored nor disposed.
    void AddToEntityDisposable(Entity* entity, Rx::DisposablePtr disposable);

protected:
    OnEntitySystem() = default;

    Async::Task<void> Initialization(CancellationToken cancellationToken) final;

    // The entity has joined (left) the system. Not called for the entities dropped on disable.
    virtual void OnEntityRegistered(Entity& entity) { (void)entity; }
    virtual void OnEntityUnregistered(Entity& entity) { (void)entity; }
    // Requirements added to the class markers' own, collected once on creation.
    virtual std::vector<std::type_index> AdditionalRequiredComponents() const { return {}; }
    virtual std::vector<std::type_index> AdditionalExcludedComponents() const { return {}; }

    void AfterCreation(LifecycleKey key) override;
    void BeforeEnable(LifecycleKey key) override;
    void AfterDisable(LifecycleKey key) override;

private:
    void Join(Entity& entity);
    void Leave(Entity& entity);
    void OnRegistrationChanged(Entity& entity);

    OrderedSet<Entity*> _affectedEntities;
    std::vector<std::type_index> _requiredComponents;
    std::vector<std::type_index> _excludedComponents;
    Engine::Ref<EntitiesContainer> _entitiesContainer;
    std::unordered_map<Entity*, std::unique_ptr<Rx::CompositeDisposable>> _entitiesDisposables;
};

} // namespace Ferrokit::Core::ECS
