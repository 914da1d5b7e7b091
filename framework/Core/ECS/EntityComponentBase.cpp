#include "framework/Core/ECS/EntityComponentBase.h"

#include "engine/GameObject.h"
#include "framework/Core/ECS/Entity.h"

namespace Ferrokit::Core::ECS {

void EntityComponent<>::Enable() {
    if (!Enabled()) SetEnabled(true);
}

void EntityComponent<>::Disable() {
    if (Enabled()) SetEnabled(false);
}

void EntityComponent<>::Awake() { OnComponentCreation(); }

void EntityComponent<>::OnEnable() {
    OnComponentEnable();
    if (ECS::Entity* entity = _parentEntity.Get()) entity->NeedToUpdateRegistration = true;
}

void EntityComponent<>::Start() {
    // Adding the entity runs its creation and enable at once, so it finds every component present.
    ECS::Entity* entity = GetComponent<ECS::Entity>();
    if (!entity) entity = GetGameObject().AddComponent<ECS::Entity>();
    _parentEntity = entity;
    entity->NeedToUpdateRegistration = true;
}

void EntityComponent<>::OnDisable() {
    LifetimeDisposables.Clear();
    if (ECS::Entity* entity = _parentEntity.Get()) entity->NeedToUpdateRegistration = true;
    OnComponentDisable();
}

void EntityComponent<>::OnDestroy() {
    // Destruction runs after the frame's registration updates, so waiting for the next one would
    // leave this component in the systems for a frame after it is gone. Report the loss now.
    if (ECS::Entity* entity = _parentEntity.Get()) {
        entity->NeedToUpdateRegistration = false;
        entity->UpdateRegistration();
    }
}

} // namespace Ferrokit::Core::ECS
