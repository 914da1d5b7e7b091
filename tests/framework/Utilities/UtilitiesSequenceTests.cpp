/*
 * Checks the helpers that visit, search, shuffle and swap elements, on containers as different as
 * vectors, sets, lazy views, spans and vector<bool>. The containment tests look both at the answer
 * and at how many target items were read to reach it. Shuffle draws from the shared generator
 * IListExtension::rng, so the shuffle fixture seeds it before each test to make the statistical
 * checks repeatable.
 */
#include "framework/Core/Extensions/IEnumerableExtension.h"
#include "framework/Core/Extensions/IListExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace UtilitiesTests {
namespace {

using Ferrokit::Core::Extensions::IEnumerableExtension;
using Ferrokit::Core::Extensions::IListExtension;

TEST(UtilitiesForEach, VisitsEveryElementInOrder) {
    std::vector<std::string> visited;
    IEnumerableExtension::ForEach(std::array{"a", "b", "c"}, [&](const char* s) { visited.emplace_back(s); });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));

    // Elements can be changed through the action.
    std::vector<int> values{1, 2, 3};
    IEnumerableExtension::ForEach(values, [](int& v) { v *= 10; });
    EXPECT_EQ(values, (std::vector{10, 20, 30}));
}

// All and Any hold the expected answers. With an empty Target All is true, since no item is
// missing, and Any is false, since none is found, even if Source is empty as well.
struct ContainsCase {
    const char* Name;
    std::vector<int> Source;
    std::vector<int> Target;
    bool All;
    bool Any;
};

TEST(UtilitiesContainsItems, AllAndAnyOverTargets) {
    const ContainsCase cases[] = {
        {"empty target", {1, 2, 3}, {}, true, false},
        {"empty source and target", {}, {}, true, false},
        {"empty source", {}, {1}, false, false},
        {"every item present", {1, 2, 3}, {3, 1}, true, true},
        {"repeated items present", {1, 2, 3}, {2, 2, 2}, true, true},
        {"some present", {1, 2, 3}, {2, 9}, false, true},
        {"none present", {1, 2, 3}, {7, 8}, false, false},
    };
    for (const ContainsCase& c : cases) {
        EXPECT_EQ(IEnumerableExtension::ContainsAllItems(c.Source, c.Target), c.All) << c.Name;
        EXPECT_EQ(IEnumerableExtension::ContainsAnyItems(c.Source, c.Target), c.Any) << c.Name;
        // A set source answers by key lookup; the answers must not change.
        const std::unordered_set<int> set(c.Source.begin(), c.Source.end());
        EXPECT_EQ(IEnumerableExtension::ContainsAllItems(set, c.Target), c.All) << c.Name << " (set)";
        EXPECT_EQ(IEnumerableExtension::ContainsAnyItems(set, c.Target), c.Any) << c.Name << " (set)";
    }
}

TEST(UtilitiesContainsItems, StopsAtTheFirstDecidingItem) {
    const std::vector<int> source{1, 2, 3};
    int visited = 0;
    auto counted = [&](const std::vector<int>& target) {
        // The transform runs its lambda when an element is read, so visited counts the items
        // pulled. The view refers to the vector instead of copying it, so target must be a named
        // vector that outlives the call.
        return target | std::views::transform([&](int v) { ++visited; return v; });
    };

    const std::vector<int> missingSecond{1, 99, 2, 3};
    EXPECT_FALSE(IEnumerableExtension::ContainsAllItems(source, counted(missingSecond)));
    EXPECT_EQ(visited, 2);

    visited = 0;
    const std::vector<int> hitSecond{99, 2, 3, 1};
    EXPECT_TRUE(IEnumerableExtension::ContainsAnyItems(source, counted(hitSecond)));
    EXPECT_EQ(visited, 2);
}

class UtilitiesShuffle : public ::testing::Test {
protected:
    void SetUp() override { IListExtension::rng.seed(424242u); }
};

TEST_F(UtilitiesShuffle, ListsShorterThanTwoStayAndDrawNothing) {
    // Generators compare by state, so a single draw made for either list would break the equality
    // at the end.
    const std::mt19937 before = IListExtension::rng;
    std::vector<int> one{7};
    std::vector<int> none;
    IListExtension::Shuffle(one);
    IListExtension::Shuffle(none);
    EXPECT_EQ(one, (std::vector{7}));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(IListExtension::rng, before);
}

TEST_F(UtilitiesShuffle, EveryOrderIsEquallyLikely) {
    // Off-by-one pick ranges give either only the cyclic orders (a pick below n - 1) or a biased
    // spread (a pick over the whole list); both show in the counts of the six orders of three.
    constexpr int shuffles = 6000;
    // Each of the six orders is expected 1000 times with a standard deviation of sqrt(6000 × 1/6 ×
    // 5/6), about 29, so 120 leaves some four deviations.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < shuffles; ++i) {
        std::vector<int> list{1, 2, 3};
        IListExtension::Shuffle(list);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, shuffles / 6, 120) << order[0] << order[1] << order[2];
}

TEST_F(UtilitiesShuffle, KeepsTheElementsOfAnyRandomAccessList) {
    std::vector<int> values(50);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    IListExtension::Shuffle(shuffled);
    // A shuffle may in principle return the original order; the fixed seed keeps this check from
    // failing by chance.
    EXPECT_NE(shuffled, values);
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, values);

    // Proxy references and views shuffle in place too.
    std::vector<bool> flags{true, false, false, false};
    IListExtension::Shuffle(flags);
    EXPECT_EQ(std::ranges::count(flags, true), 1);
    std::array<int, 4> array{1, 2, 3, 4};
    // The span covers only 2, 3 and 4, so the 1 in front of it must stay where it is.
    IListExtension::Shuffle(std::span(array).subspan(1));
    EXPECT_EQ(array[0], 1);
}

TEST(UtilitiesSwap, ExchangesTwoElementsAndReturnsTheSameList) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int>& returned = IListExtension::Swap(list, 0, 3);
    EXPECT_EQ(&returned, &list);
    EXPECT_EQ(list, (std::vector{4, 2, 3, 1}));
    IListExtension::Swap(list, 2, 2);
    EXPECT_EQ(list, (std::vector{4, 2, 3, 1}));

    std::vector<bool> flags{true, false};
    IListExtension::Swap(flags, 0, 1);
    EXPECT_EQ(flags, (std::vector{false, true}));

    // For four elements 4 is one past the end and -1 lies before the start. The check after the
    // loop shows that a refused swap leaves the list untouched.
    for (auto [a, b] : {std::pair{0, 4}, {-1, 0}}) EXPECT_THROW(IListExtension::Swap(list, a, b), std::out_of_range);
    EXPECT_EQ(list, (std::vector{4, 2, 3, 1}));
}

} // namespace
} // namespace UtilitiesTests
