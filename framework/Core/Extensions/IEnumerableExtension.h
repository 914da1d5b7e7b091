#pragma once
#include "framework/Core/Extensions/Exceptions.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Ferrokit::Core::Extensions {

// Operations on any sequence: containers, arrays, spans and views.
class IEnumerableExtension {
public:
    IEnumerableExtension() = delete;

    template <std::ranges::input_range R, class F>
    static void ForEach(R&& source, F&& action) {
        for (auto&& element : source) std::invoke(action, element);
    }

    // A uniformly random element, drawn with the engine's random source, returned by value.
    // An empty source logs an error and throws std::out_of_range. The source is counted and then
    // walked; if the walk ends early (a range that yields fewer elements the second time) it logs
    // and throws KeyNotFoundException.
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> GetRandomElement(R&& source) {
        const auto count = std::distance(std::ranges::begin(source), std::ranges::end(source));
        if (count <= 0) {
            constexpr const char* message = "Couldn't get random element. Source IEnumerable is empty.";
            Engine::Debug::LogError(message);
            throw std::out_of_range(message);
        }
        auto remaining = Engine::Random::Range(0, static_cast<int>(count));

        auto last = std::ranges::end(source);
        for (auto it = std::ranges::begin(source); it != last; ++it) {
            if (remaining-- == 0) return *it;
        }
        constexpr const char* message = "Couldn't get random element. Reason = unknown.";
        Engine::Debug::LogError(message);
        throw KeyNotFoundException(message);
    }

    // True when every element of `target` is in `source` (so true for an empty target); stops at the
    // first missing one.
    template <std::ranges::forward_range S, std::ranges::input_range T>
    static bool ContainsAllItems(S&& source, T&& target) {
        for (auto&& item : target)
            if (!Contains(source, item)) return false;
        return true;
    }

    // True when at least one element of `target` is in `source` (so false for an empty target); stops
    // at the first hit.
    template <std::ranges::forward_range S, std::ranges::input_range T>
    static bool ContainsAnyItems(S&& source, T&& target) {
        for (auto&& item : target)
            if (Contains(source, item)) return true;
        return false;
    }

private:
    // Sets look the item up by key; everything else is searched in order.
    template <class S, class V>
    static bool Contains(S& source, const V& item) {
        using Source = std::remove_cvref_t<S>;
        if constexpr (requires {
                          typename Source::key_type;
                          requires std::same_as<typename Source::key_type, std::ranges::range_value_t<Source>>;
                          { source.contains(item) } -> std::convertible_to<bool>;
                      }) {
            return source.contains(item);
        } else {
            return std::find(std::ranges::begin(source), std::ranges::end(source), item) != std::ranges::end(source);
        }
    }
};

} // namespace Ferrokit::Core::Extensions
