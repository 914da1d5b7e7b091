#pragma once
#include "engine/GameObject.h"
#include "framework/Core/ECS/BaseSystem.h"
#include "framework/Core/ECS/OnEntitiesWithComponents.h"
#include "framework/Core/ECS/OnEntitiesWithoutComponents.h"
#include "framework/Core/ECS/OnEntitySystem.h"
#include "framework/Core/ECS/RegisterAutomatically.h"
#include "framework/Core/ECS/RequireAnotherSystems.h"
#include "framework/Core/ECS/SystemExecutionOrder.h"
#include "framework/Core/ECS/SystemTags.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Ferrokit::Core::ECS {

// What the class markers of one system class say, read at compile time from the class and its
// bases when the class is registered (TESSAROID_REGISTER_SYSTEM). Lists hold no repeats.
struct SystemClass {
    std::type_index Type = std::type_index(typeid(void));
    std::vector<std::string> Tags;
    std::vector<std::type_index> RequiredComponents;
    std::vector<std::type_index> ExcludedComponents;
    std::vector<std::type_index> RequiredSystems;
    std::optional<int32_t> ExecutionOrder;
    bool CreatedAutomatically = false;
    // Adds a system of this class to a scene object; null for an abstract class.
    BaseSystem* (*AddTo)(Engine::GameObject& object) = nullptr;

    template <class T> static SystemClass Of();

private:
    template <class V> static std::vector<V> WithoutRepeats(std::vector<V> values) {
        std::vector<V> kept;
        for (V& value : values)
            if (std::find(kept.begin(), kept.end(), value) == kept.end()) kept.push_back(std::move(value));
        return kept;
    }
};

template <class T> SystemClass SystemClass::Of() {
    static_assert(std::is_base_of_v<BaseSystem, T>, "only systems (classes derived from BaseSystem) can be registered");
    constexpr bool hasComponentMarkers = std::is_base_of_v<Detail::OnEntitiesWithComponentsMarker, T> ||
                                         std::is_base_of_v<Detail::OnEntitiesWithoutComponentsMarker, T>;
    static_assert(!hasComponentMarkers || std::is_base_of_v<OnEntitySystem, T>,
                  "component markers only mean something on an entity system");

    // A marker of the same kind inherited twice makes these deductions ambiguous: a compile error.
    const T* probe = nullptr;
    SystemClass info;
    info.Type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Detail::SystemTagsMarker, T>) info.Tags = WithoutRepeats(Detail::ReadTags(probe));
    if constexpr (std::is_base_of_v<Detail::OnEntitiesWithComponentsMarker, T>)
        info.RequiredComponents = WithoutRepeats(Detail::ReadRequiredComponents(probe));
    if constexpr (std::is_base_of_v<Detail::OnEntitiesWithoutComponentsMarker, T>)
        info.ExcludedComponents = WithoutRepeats(Detail::ReadExcludedComponents(probe));
    if constexpr (std::is_base_of_v<Detail::RequireAnotherSystemsMarker, T>)
        info.RequiredSystems = WithoutRepeats(Detail::ReadRequiredSystems(probe));
    if constexpr (std::is_base_of_v<Detail::SystemExecutionOrderMarker, T>) info.ExecutionOrder = Detail::ReadExecutionOrder(probe);
    info.CreatedAutomatically = std::is_base_of_v<RegisterAutomatically, T>;
    if constexpr (!std::is_abstract_v<T>)
        info.AddTo = [](Engine::GameObject& object) -> BaseSystem* { return object.AddComponent<T>(); };
    return info;
}

} // namespace Ferrokit::Core::ECS
