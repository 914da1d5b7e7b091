/*
 * Tracks which component classes of an entity are enabled and reports changes to the container.
 * Awake indexes the components, OnEnable registers the entity and starts the end-of-frame check,
 * and that check runs UpdateRegistration when a component has asked for it.
 */
#include "framework/Core/ECS/Entity.h"

#include "engine/RuntimeInvoke.h"
#include "engine/TypeName.h"
#include "framework/Core/ECS/EntitiesContainer.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Ferrokit::Core::ECS {

void Entity::Awake() {
    for (EntityComponent<>* component : GetGameObject().GetComponents<EntityComponent<>>()) {
        const std::type_index type = Engine::RuntimeType(*component);
        // The key is the exact class, so a second component of the same class makes emplace return
        // false and Awake throw.
        if (!_allComponents.emplace(type, Engine::Ref<EntityComponent<>>(component)).second)
            throw std::invalid_argument(
                fmt::format("An item with the same key has already been added. Key: {0}", Engine::FullTypeName(type)));
    }
    _entitiesContainer = EntitiesContainer::Available();
}

void Entity::OnEnable() {
    _afterUpdate = Engine::PlayerLoop::Subscribe(Engine::LoopTiming::LateUpdate, [this] {
        Engine::Runtime::Current().Invoke(*this, [this] { OnAfterUpdate(); });
    });
    // On the first enable the enabled set is still empty, so systems that require components take
    // the entity in only after UpdateRegistration.
    if (EntitiesContainer* container = _entitiesContainer.Get()) container->RegisterEntity(this);
}

void Entity::OnDisable() {
    _afterUpdate.Dispose();
    if (EntitiesContainer* container = _entitiesContainer.Get()) container->UnregisterEntity(this);
}

void Entity::OnAfterUpdate() {
    if (!NeedToUpdateRegistration) return;
    // Cleared first, so a request raised while the update is being announced is kept for the next
    // check.
    NeedToUpdateRegistration = false;
    UpdateRegistration();
}

void Entity::UpdateRegistration() {
    if (!GetGameObject().ActiveSelf()) return;
    _enabledComponents.clear();
    for (const auto& [type, ref] : _allComponents) {
        const EntityComponent<>* component = ref.Get();
        // A component whose destruction is pending no longer counts: it is gone before the next update.
        if (component && component->Enabled() && !component->IsDestroyRequested()) _enabledComponents.insert(type);
    }
    if (EntitiesContainer* container = _entitiesContainer.Get()) container->UpdateEntityRegistration(this);
}

} // namespace Ferrokit::Core::ECS
