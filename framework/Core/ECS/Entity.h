#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Ref.h"
#include "framework/Core/ECS/EntityComponentBase.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace Ferrokit::Core::ECS {

class EntitiesContainer;

// Makes a scene object an entity: the entity components on the object are its data, and the
// classes of those that are enabled decide which systems act on it. Registered with the entities
// container while enabled.
//
// The enabled classes are recomputed at the end of a frame in which a component asked for it
// (NeedToUpdateRegistration), so any number of changes within one frame make a single update.
class Entity final : public Engine::Behaviour {
public:
    // Set by the components when their enabled state may have changed; consumed at the end of the frame.
    bool NeedToUpdateRegistration = false;

    // The classes of the components that were enabled at the last registration update.
    const std::unordered_set<std::type_index>& EnabledComponents() const { return _enabledComponents; }

    // The component of exactly class T, enabled or not; null when there is none.
    template <class T> T* EComponent() const {
        static_assert(std::is_base_of_v<EntityComponent<T>, T>, "T must be an entity component class");
        auto found = _allComponents.find(std::type_index(typeid(T)));
        return found == _allComponents.end() ? nullptr : static_cast<T*>(found->second.Get());
    }
    // The component of class T, added to the scene object first if there is none.
    template <class T> T* AddEComponent() {
        if (T* existing = EComponent<T>()) return existing;
        T* added = GetGameObject().AddComponent<T>();
        _allComponents[std::type_index(typeid(T))] = Engine::Ref<EntityComponent<>>(added);
        return added;
    }
    template <class T> void EnableComponent() { AddEComponent<T>()->Enable(); }
    template <class T> void DisableComponent() {
        if (T* component = EComponent<T>()) component->Disable();
    }

    // Recomputes EnabledComponents and reports the update to the container. Does nothing while the
    // scene object is inactive in itself.
    void UpdateRegistration();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate();

    Engine::Ref<EntitiesContainer> _entitiesContainer;
    // Every entity component found on the object at creation or added through AddEComponent, by
    // exact class. A component destroyed by other means keeps its entry, which then reads null.
    std::unordered_map<std::type_index, Engine::Ref<EntityComponent<>>> _allComponents;
    std::unordered_set<std::type_index> _enabledComponents;
    Engine::LoopSubscription _afterUpdate; // after every LateUpdate, before the frame is drawn
};

} // namespace Ferrokit::Core::ECS
