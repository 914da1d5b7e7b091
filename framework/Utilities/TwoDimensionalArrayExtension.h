#pragma once
#include "framework/Utilities/Array2D.h"
#include "framework/Utilities/Int2.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <stdexcept>

namespace Ferrokit::Utilities {

// Operations on two-dimensional arrays addressed by Int2: x indexes dimension 0, y dimension 1.
class TwoDimensionalArrayExtension {
public:
    TwoDimensionalArrayExtension() = delete;

    // Throws std::out_of_range when coords lie outside the array.
    template <class T>
    static T& Get(Array2D<T>& source, Int2 coords) {
        return source(coords.x, coords.y);
    }
    template <class T>
    static const T& Get(const Array2D<T>& source, Int2 coords) {
        return source(coords.x, coords.y);
    }

    template <class T>
    static Int2 GetSize(const Array2D<T>& source) {
        return {source.GetLength(0), source.GetLength(1)};
    }

    // A uniformly random element, from the engine's random source (index along dimension 0 drawn first).
    // An array with an empty dimension logs an error and throws std::out_of_range.
    template <class T>
    static T& GetRandomElement(Array2D<T>& source) {
        Int2 at = RandomIndex(source.GetLength(0), source.GetLength(1));
        return source(at.x, at.y);
    }
    template <class T>
    static const T& GetRandomElement(const Array2D<T>& source) {
        Int2 at = RandomIndex(source.GetLength(0), source.GetLength(1));
        return source(at.x, at.y);
    }

private:
    static Int2 RandomIndex(int length0, int length1) {
        if (length0 == 0 || length1 == 0) {
            constexpr const char* message = "Couldn't get random element. Source array is empty.";
            Engine::Debug::LogError(message);
            throw std::out_of_range(message);
        }
        int i = Engine::Random::Range(0, length0);
        int j = Engine::Random::Range(0, length1);
        return {i, j};
    }
};

} // namespace Ferrokit::Utilities
