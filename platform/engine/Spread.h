#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// How a set of measurements (frame times, step times) spreads: the median, the 99th percentile and
// the largest, each one of the values itself. All zero for no values.
struct Spread {
    double Median = 0.0, P99 = 0.0, Max = 0.0;

    // Takes the values by copy: they are sorted.
    static Spread Of(std::vector<double> values) {
        if (values.empty()) return {};
        std::sort(values.begin(), values.end());
        auto at = [&](double share) {
            return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
        };
        return {at(0.5), at(0.99), values.back()};
    }
};

} // namespace Engine
