#pragma once
#include "framework/Core/ECS/Entity.h"
#include "framework/Core/ECS/EntityComponent.h"
#include "framework/Core/ECS/OnEntitySystem.h"
#include "framework/Core/ECS/OrderedSet.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Ferrokit::Core::ECS {

// An entity system over the components of class T: every affected entity has T enabled, and the
// system hears about the component rather than the entity.
template <class T> class OnComponentSystem : public OnEntitySystem {
public:
    // The T components of the affected entities. Copy before iterating when the loop may disable
    // an entity: it leaves at once.
    const OrderedSet<T*>& AffectedComponents() const { return _affectedComponents; }

protected:
    OnComponentSystem() {
        static_assert(std::is_base_of_v<EntityComponent<T>, T>, "T must be an entity component class");
    }

    virtual void OnComponentRegistered(T& component) { (void)component; }
    virtual void OnComponentUnregistered(T& component) { (void)component; }

    void OnEntityRegistered(Entity& entity) final {
        T* component = entity.EComponent<T>();
        if (!component) return; // destroyed since the entity's last registration update
        // Member before the hook runs, so that the entity leaving from inside it is handled.
        _componentOfEntity[&entity] = component;
        _affectedComponents.Add(component);
        OnComponentRegistered(*component);
    }
    void OnEntityUnregistered(Entity& entity) final {
        // The component that joined, which is not necessarily the entity's component now.
        auto found = _componentOfEntity.find(&entity);
        if (found == _componentOfEntity.end()) return;
        T* component = found->second;
        _componentOfEntity.erase(found);
        _affectedComponents.Remove(component);
        OnComponentUnregistered(*component);
    }
    std::vector<std::type_index> AdditionalRequiredComponents() const final { return {std::type_index(typeid(T))}; }

    void BeforeEnable(LifecycleKey key) override {
        ClearComponents();
        OnEntitySystem::BeforeEnable(key);
    }
    void BeforeDisable(LifecycleKey key) override {
        ClearComponents();
        OnEntitySystem::BeforeDisable(key);
    }

private:
    void ClearComponents() {
        _affectedComponents.Clear();
        _componentOfEntity.clear();
    }

    OrderedSet<T*> _affectedComponents;
    std::unordered_map<Entity*, T*> _componentOfEntity;
};

} // namespace Ferrokit::Core::ECS
