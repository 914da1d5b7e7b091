#pragma once
#include "framework/Core/Extensions/IEnumerableExtension.h"
#include "engine/EnumInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace Ferrokit::Core::Extensions {

// Random picks from enumerations described with TESSAROID_ENUM.
class EnumExtension {
public:
    EnumExtension() = delete;

    // A uniformly random value of T, from the engine's random source.
    template <Engine::ReflectedEnum T>
    static T RandomFrom() {
        return IEnumerableExtension::GetRandomElement(Engine::EnumValues<T>());
    }

    // A uniformly random value of T other than `excludeValue`. When no other value exists this fails
    // as a pick from an empty sequence does (logged, std::out_of_range).
    template <Engine::ReflectedEnum T>
    static T RandomFromWithExclude(T excludeValue) {
        constexpr std::size_t count = Engine::EnumCount<T>();
        std::array<T, count> candidates{};
        const auto& values = Engine::EnumValues<T>();
        const auto kept = std::remove_copy(std::begin(values), std::end(values), candidates.begin(), excludeValue);
        return IEnumerableExtension::GetRandomElement(std::span<const T>(candidates.begin(), kept));
    }

    // The number of named values of T (a name that aliases another value still counts).
    template <Engine::ReflectedEnum T>
    static int EntriesCount() {
        return static_cast<int>(Engine::EnumCount<T>());
    }
};

} // namespace Ferrokit::Core::Extensions
