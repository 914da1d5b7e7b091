#pragma once
#include "framework/Core/ECS/EntitiesContainer.h"
#include "framework/Core/ECS/EntityComponentBase.h"

#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Ferrokit::Core::ECS {

// The base of a concrete entity component T, declared `class CFoo : public EntityComponent<CFoo>`.
// Components are told apart by exact class: a subclass of CFoo is a different component type.
template <class T> class EntityComponent : public EntityComponent<> {
public:
    // The registered entities whose T was enabled at their last registration update (a new list).
    static std::vector<ECS::Entity*> GetAllEntities() {
        EntitiesContainer* container = EntitiesContainer::Available();
        return container ? container->GetAllEntitiesWithComponent(typeid(T)) : std::vector<ECS::Entity*>{};
    }

protected:
    EntityComponent() {
        static_assert(std::is_base_of_v<EntityComponent<T>, T>, "declare the component as `class C : public EntityComponent<C>`");
    }
};

} // namespace Ferrokit::Core::ECS
