#pragma once
#include <limits>

namespace Ferrokit::Utilities {

// a + b, stopping at the largest and smallest int instead of overflowing: saved counters and money
// stop at their largest value.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

} // namespace Ferrokit::Utilities
