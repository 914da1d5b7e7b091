#pragma once
#include "framework/Core/ECS/BaseSystem.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Ferrokit::Core::ECS {

namespace Detail {
struct RequireAnotherSystemsMarker {};
} // namespace Detail

// Class marker: these systems must be enabled when this one starts and when its initialisation
// completes; each one missing is reported as an error.
template <class... Systems> struct RequireAnotherSystems : Detail::RequireAnotherSystemsMarker {
    static std::vector<std::type_index> Values() {
        static_assert((std::is_base_of_v<BaseSystem, Systems> && ...), "only systems can be required");
        return {std::type_index(typeid(Systems))...};
    }
};

namespace Detail {
template <class... Systems> std::vector<std::type_index> ReadRequiredSystems(const RequireAnotherSystems<Systems...>*) {
    return RequireAnotherSystems<Systems...>::Values();
}
} // namespace Detail

} // namespace Ferrokit::Core::ECS
