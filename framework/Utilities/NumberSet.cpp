/*
 * Holds a set of floats as a vector of (low, high) pairs and cuts ranges out of it. The
 * constructor and ExcludeInterval both sort their two arguments, so the rest can rely on low <=
 * high. ExcludeInterval edits the list in place, and the two const methods read what it leaves.
 */
#include "framework/Utilities/NumberSet.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ferrokit::Utilities {

NumberSet::NumberSet(float lowLimit, float highLimit)
    : _includedIntervals{{std::min(lowLimit, highLimit), std::max(lowLimit, highLimit)}} {}

void NumberSet::ExcludeInterval(float from, float to) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);

    // Only the intervals present at the start are visited, by index: a split appends its upper piece,
    // which may reallocate, and that piece starts where the range ends, so it needs no visit.
    const size_t count = _includedIntervals.size();
    for (size_t i = 0; i < count; ++i) {
        auto& [s, e] = _includedIntervals[i];
        // An interval that only touches the range gets past this test but keeps its bounds:
        // cutting 5 to 8 from (0, 5) sets e to 5 again.
        if (hi < s || lo > e) continue;

        if (lo > s && hi < e) {
            // Both bounds are settled before push_back, because s and e refer into the vector and
            // growth may move it. Cutting 3 to 5 from (0, 10) leaves (0, 3) here and appends (5,
            // 10).
            const Interval upper{hi, e};
            e = lo;
            _includedIntervals.push_back(upper);
        } else if (lo <= s && hi >= e) {
            // A fully covered interval is only marked, by equal bounds; erasing it here would
            // shift the indices the loop still has to visit.
            s = 0.0f;
            e = 0.0f;
        } else if (lo > s) {
            e = lo;
        } else {
            s = hi;
        }
    }

    std::erase_if(_includedIntervals, [](const Interval& interval) { return interval.first == interval.second; });
}

std::optional<NumberSet::Interval> NumberSet::GetLargestInterval() const {
    const Interval* largest = nullptr;
    float largestLength = 0.0f;
    for (const Interval& interval : _includedIntervals) {
        const float length = interval.second - interval.first;
        if (length > largestLength) {
            largest = &interval;
            largestLength = length;
        }
    }
    if (largest == nullptr) return std::nullopt;
    return *largest;
}

void NumberSet::LogNumberSet() const {
    Engine::Debug::Log("--- NumberSet current state ---");
    for (const auto& [low, high] : _includedIntervals) Engine::Debug::Log(fmt::format(" ---> ({}, {})", low, high));
    Engine::Debug::Log("-------------------------------");
}

} // namespace Ferrokit::Utilities
