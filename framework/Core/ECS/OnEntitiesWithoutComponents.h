#pragma once
#include "framework/Core/ECS/EntityComponentBase.h"

#include <type_traits>
#include <typeindex>
#include <vector>

namespace Ferrokit::Core::ECS {

namespace Detail {
struct OnEntitiesWithoutComponentsMarker {};
} // namespace Detail

// Class marker of an entity system: entities with any of these components enabled do not suit it.
template <class... Components> struct OnEntitiesWithoutComponents : Detail::OnEntitiesWithoutComponentsMarker {
    static std::vector<std::type_index> Values() {
        static_assert((std::is_base_of_v<EntityComponent<>, Components> && ...), "only entity components can be excluded");
        return {std::type_index(typeid(Components))...};
    }
};

namespace Detail {
template <class... Components>
std::vector<std::type_index> ReadExcludedComponents(const OnEntitiesWithoutComponents<Components...>*) {
    return OnEntitiesWithoutComponents<Components...>::Values();
}
} // namespace Detail

} // namespace Ferrokit::Core::ECS
