/*
 * Checks a set of numbers kept as a list of intervals, which starts as one range and shrinks as
 * further ranges are cut out. A cut is applied to every piece, so it can trim, split or remove
 * several at once, and its limits may come in either order. The tests compare the resulting list
 * in order, then query its longest piece and the text it writes to the log.
 */
#include "framework/Utilities/NumberSet.h"

#include "UtilitiesLogFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace UtilitiesTests {
namespace {

using Ferrokit::Utilities::NumberSet;
using Intervals = std::vector<NumberSet::Interval>;

// Copies the intervals into a vector, so that a comparison covers their number and order as well
// as their limits.
Intervals IntervalsOf(const NumberSet& set) { return {set.IncludedIntervals().begin(), set.IncludedIntervals().end()}; }

// From and To are passed on as they stand, so a row may give them in reverse.
struct ExcludeCase {
    const char* Name;
    float From, To;
    Intervals Expected;

    friend void PrintTo(const ExcludeCase& c, std::ostream* out) { *out << c.Name; }
};

class UtilitiesNumberSetExclude : public ::testing::TestWithParam<ExcludeCase> {};

TEST_P(UtilitiesNumberSetExclude, CutsTheRangeOutOfZeroToTen) {
    const ExcludeCase& c = GetParam();
    // Each row starts with a fresh set, so the rows do not depend on one another.
    NumberSet set(0.0f, 10.0f);
    set.ExcludeInterval(c.From, c.To);
    EXPECT_EQ(IntervalsOf(set), c.Expected);
}

// Cutting 3 to 4 out of 0 to 10 leaves (0, 3) and (4, 10), which share no inner points with the
// cut. A cut that overhangs an end trims only what overlaps, so -2 to 4 leaves (4, 10). Touching
// an end changes nothing, because the overlap has no length.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilitiesNumberSetExclude,
    ::testing::Values(
        ExcludeCase{"Inside_SplitsLowerInPlaceUpperAppended", 3, 4, {{0, 3}, {4, 10}}},
        ExcludeCase{"InsideReversed_SameAsInOrder", 4, 3, {{0, 3}, {4, 10}}},
        ExcludeCase{"LowerEnd", 0, 4, {{4, 10}}},
        ExcludeCase{"UpperEnd", 6, 10, {{0, 6}}},
        ExcludeCase{"OverhangingLowerEnd", -2, 4, {{4, 10}}},
        ExcludeCase{"Covering_Empties", -5, 20, {}},
        ExcludeCase{"Exactly_Empties", 0, 10, {}},
        ExcludeCase{"TouchingHigh_Unchanged", 10, 12, {{0, 10}}},
        ExcludeCase{"TouchingLow_Unchanged", -3, 0, {{0, 10}}},
        ExcludeCase{"Above_Untouched", 12, 15, {{0, 10}}},
        ExcludeCase{"Below_Untouched", -15, -12, {{0, 10}}},
        // A single inner point still splits the interval; both pieces keep their length.
        ExcludeCase{"InnerPoint_Splits", 5, 5, {{0, 5}, {5, 10}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UtilitiesNumberSet, LimitsMayComeInEitherOrder) {
    EXPECT_EQ(IntervalsOf(NumberSet(10.0f, -2.5f)), (Intervals{{-2.5f, 10}}));
}

TEST(UtilitiesNumberSet, SuccessiveCutsWorkOnEveryPiece) {
    NumberSet set(0.0f, 10.0f);
    set.ExcludeInterval(2, 3);
    set.ExcludeInterval(5, 6);
    // The second cut hits (3, 10) and not (0, 2). The lower part stays in its place and the upper
    // part goes to the end of the list, which here keeps the list sorted.
    EXPECT_EQ(IntervalsOf(set), (Intervals{{0, 2}, {3, 5}, {6, 10}}));

    // One range trims the first piece from above, swallows the second, trims the third from below.
    set.ExcludeInterval(7, 1);
    EXPECT_EQ(IntervalsOf(set), (Intervals{{0, 1}, {7, 10}}));
}

TEST(UtilitiesNumberSet, ZeroLengthIntervalsAreDroppedByAnyCut) {
    NumberSet set(5.0f, 5.0f);
    EXPECT_EQ(IntervalsOf(set), (Intervals{{5, 5}}));
    // The set does hold an interval, but one without length does not count as the largest, so
    // callers have to expect an empty result here too.
    EXPECT_EQ(set.GetLargestInterval(), std::nullopt);

    // The cut lies far from 5, so the interval goes because it has no length, not because it was
    // hit.
    set.ExcludeInterval(20, 30);
    EXPECT_TRUE(set.IncludedIntervals().empty());
}

TEST(UtilitiesNumberSet, LargestIntervalIsTheLongestAndTheFirstOfEquals) {
    NumberSet set(0.0f, 10.0f);
    set.ExcludeInterval(3, 4);
    // The pieces are 3 and 6 long, so the later one wins.
    EXPECT_EQ(set.GetLargestInterval(), (NumberSet::Interval{4, 10}));

    NumberSet tie(0.0f, 10.0f);
    tie.ExcludeInterval(4, 6);
    // Both pieces are 4 long. An interval replaces the current best only if it is strictly longer,
    // which keeps the first.
    EXPECT_EQ(tie.GetLargestInterval(), (NumberSet::Interval{0, 4}));

    NumberSet empty(0.0f, 10.0f);
    empty.ExcludeInterval(-1, 11);
    EXPECT_EQ(empty.GetLargestInterval(), std::nullopt);
}

using UtilitiesNumberSetLog = UtilitiesLogFixture;

TEST_F(UtilitiesNumberSetLog, WritesOneInfoLinePerIntervalBetweenHeaderAndFooter) {
    NumberSet set(0.0f, 10.0f);
    set.ExcludeInterval(3, 4.5f);
    set.LogNumberSet();

    NumberSet empty(1.0f, 2.0f);
    empty.ExcludeInterval(0, 3);
    // An empty set still writes its header and footer, which are the last two lines expected
    // below.
    empty.LogNumberSet();

    std::vector<std::string> lines;
    // Both sets write to the same captured log, so the list runs from the first header to the
    // second footer, and a line of any other level fails the check.
    for (const auto& entry : Log().Entries()) {
        EXPECT_EQ(entry.Level, Engine::LogLevel::Info);
        lines.push_back(entry.Text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "--- NumberSet current state ---", " ---> (0, 3)", " ---> (4.5, 10)", "-------------------------------",
                         "--- NumberSet current state ---", "-------------------------------"}));
}

} // namespace
} // namespace UtilitiesTests
