#pragma once
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>

namespace Ferrokit::Core::Extensions {

// Operations on lists: anything with random access (vectors, arrays, spans, deques).
class IListExtension {
public:
    IListExtension() = delete;

    // The generator every shuffle draws from, seeded once from the clock. It is kept apart from the
    // engine's random source so that shuffling does not shift a seeded run's engine draws.
    // Main thread only.
    static std::mt19937 rng;

    // Fisher-Yates from the back: each position from the last down to the second receives a uniformly
    // chosen element of the prefix not yet fixed. A list of fewer than two elements draws nothing.
    template <std::ranges::random_access_range L>
    static void Shuffle(L&& list) {
        using Difference = std::ranges::range_difference_t<L>;
        const auto first = std::ranges::begin(list);
        Difference n = std::distance(first, std::ranges::end(list));
        while (n > 1) {
            Difference j = std::uniform_int_distribution<Difference>(0, n - 1)(rng);
            --n;
            std::ranges::iter_swap(first + j, first + n);
        }
    }

    // Exchanges two elements and returns the same list. Throws std::out_of_range for a bad index.
    template <std::ranges::random_access_range L>
    static L& Swap(L& list, int indexA, int indexB) {
        const auto count = std::distance(std::ranges::begin(list), std::ranges::end(list));
        for (int index : {indexA, indexB}) {
            if (index < 0 || index >= count)
                throw std::out_of_range("Index " + std::to_string(index) + " is outside a list of " + std::to_string(count));
        }
        const auto first = std::ranges::begin(list);
        std::ranges::iter_swap(first + indexA, first + indexB);
        return list;
    }
};

} // namespace Ferrokit::Core::Extensions
