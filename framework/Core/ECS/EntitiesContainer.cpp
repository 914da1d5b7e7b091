#include "framework/Core/ECS/EntitiesContainer.h"

#include "framework/Core/ECS/Entity.h"

namespace Ferrokit::Core::ECS {

EntitiesContainer* EntitiesContainer::Available() { return IsShuttingDown() ? nullptr : Instance(); }

void EntitiesContainer::RegisterEntity(Entity* entity) {
    if (entity && _registeredEntities.Add(entity)) EntityRegistered.Execute(entity);
}

void EntitiesContainer::UnregisterEntity(Entity* entity) {
    if (entity && _registeredEntities.Remove(entity)) EntityUnregistered.Execute(entity);
}

void EntitiesContainer::UpdateEntityRegistration(Entity* entity) {
    if (entity && _registeredEntities.Contains(entity)) EntityRegistrationUpdated.Execute(entity);
}

std::vector<Entity*> EntitiesContainer::GetAllEntitiesWithComponent(std::type_index componentType) const {
    std::vector<Entity*> found;
    for (Entity* entity : _registeredEntities)
        if (entity->EnabledComponents().count(componentType)) found.push_back(entity);
    return found;
}

void EntitiesContainer::OnDestroy() {
    Singleton::OnDestroy();
    // Entities still registered belong to objects torn down after this one; once the container is
    // gone they can no longer say that they leave, so they leave now and no system keeps them.
    std::vector<Entity*> remaining = _registeredEntities.Items();
    _registeredEntities.Clear();
    for (auto it = remaining.rbegin(); it != remaining.rend(); ++it) EntityUnregistered.Execute(*it);
}

} // namespace Ferrokit::Core::ECS
