#pragma once
#include "framework/Core/ECS/OrderedSet.h"
#include "framework/Utilities/Singleton.h"
#include "rx/ReactiveCommand.h"

#include <typeindex>
#include <vector>

namespace Ferrokit::Core::ECS {

class Entity;

// The one registry of enabled entities. Its commands tell the systems, synchronously and in
// subscription order, when an entity arrives, recomputes its enabled components, or leaves.
class EntitiesContainer : public Utilities::Singleton<EntitiesContainer> {
public:
    Rx::ReactiveCommand<Entity*> EntityRegistered;
    Rx::ReactiveCommand<Entity*> EntityRegistrationUpdated;
    Rx::ReactiveCommand<Entity*> EntityUnregistered;

    // The instance, or null without a warning while the application shuts down.
    // Defined out of line: the look-up (find or create the instance) is compiled once, not in every
    // source that resolves through the registry.
    static EntitiesContainer* Available();

    const OrderedSet<Entity*>& RegisteredEntities() const { return _registeredEntities; }
    bool IsRegistered(Entity* entity) const { return _registeredEntities.Contains(entity); }

    // Each raises its command only when it changes the set (or, for an update, when the entity is in it).
    void RegisterEntity(Entity* entity);
    void UnregisterEntity(Entity* entity);
    void UpdateEntityRegistration(Entity* entity);

    // The registered entities whose EnabledComponents contain `componentType` (a new list).
    std::vector<Entity*> GetAllEntitiesWithComponent(std::type_index componentType) const;

protected:
    void OnDestroy() override;

private:
    OrderedSet<Entity*> _registeredEntities;
};

} // namespace Ferrokit::Core::ECS
