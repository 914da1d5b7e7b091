#pragma once
#include "framework/Core/ECS/EntityComponentBase.h"

#include <type_traits>
#include <typeindex>
#include <vector>

namespace Ferrokit::Core::ECS {

namespace Detail {
struct OnEntitiesWithComponentsMarker {};
} // namespace Detail

// Class marker of an entity system: only entities with all of these components enabled suit it.
template <class... Components> struct OnEntitiesWithComponents : Detail::OnEntitiesWithComponentsMarker {
    static std::vector<std::type_index> Values() {
        static_assert((std::is_base_of_v<EntityComponent<>, Components> && ...), "only entity components can be required");
        return {std::type_index(typeid(Components))...};
    }
};

namespace Detail {
template <class... Components>
std::vector<std::type_index> ReadRequiredComponents(const OnEntitiesWithComponents<Components...>*) {
    return OnEntitiesWithComponents<Components...>::Values();
}
} // namespace Detail

} // namespace Ferrokit::Core::ECS
