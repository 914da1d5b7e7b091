#pragma once
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Ferrokit::Utilities {

// A set of real numbers kept as a list of closed intervals (low, high), low <= high, in no
// particular order, from which ranges can be cut out.
class NumberSet {
public:
    using Interval = std::pair<float, float>;

    // The single interval (min, max) of the two limits.
    NumberSet(float lowLimit, float highLimit);

    std::span<const Interval> IncludedIntervals() const { return _includedIntervals; }

    // Removes the range between the two values (either order) from every interval. An interval
    // that the range splits keeps its lower piece in place; the upper piece goes to the end of the list.
    // Intervals left with no length are dropped.
    void ExcludeInterval(float from, float to);

    // The longest interval, the first in list order among equally long ones; empty when the set is
    // empty or holds only zero-length intervals.
    std::optional<Interval> GetLargestInterval() const;

    // One info line per interval, between a header and a footer line.
    void LogNumberSet() const;

private:
    std::vector<Interval> _includedIntervals;
};

} // namespace Ferrokit::Utilities
