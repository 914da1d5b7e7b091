#pragma once
#include <cstdint>

namespace Engine {

// The engine's global random source: one generator per process, seedable for repeatable runs.
// Its own distributions (not the standard library's, which differ between implementations) keep a
// seeded run identical on every machine.
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t NextUInt();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float Value();
};

} // namespace Engine
