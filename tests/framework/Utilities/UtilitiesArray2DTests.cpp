/*
 * Checks a row-major two-dimensional array and the helpers that address it by an integer pair or
 * pick a random element. Most tests start from the same array of two rows and three columns, whose
 * unequal lengths reveal swapped dimensions. The random tests use a fixture that seeds the
 * engine's random source and captures its log.
 */
#include "framework/Utilities/Array2D.h"
#include "framework/Utilities/TwoDimensionalArrayExtension.h"

#include "UtilitiesLogFixture.h"
#include "UtilitiesPrinters.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace UtilitiesTests {
namespace {

using Ferrokit::Utilities::Array2D;
using Ferrokit::Utilities::Int2;
using Ferrokit::Utilities::TwoDimensionalArrayExtension;

// Two rows of three, so a swapped pair of indices reads a different element or none.
Array2D<int> TwoByThree() { return {{1, 2, 3}, {4, 5, 6}}; }

TEST(UtilitiesArray2D, StoresRowsOneAfterAnother) {
    const Array2D<int> array = TwoByThree();
    EXPECT_EQ(array.GetLength(0), 2);
    EXPECT_EQ(array.GetLength(1), 3);
    EXPECT_EQ(array(0, 2), 3);
    EXPECT_EQ(array(1, 0), 4);
    // Iteration goes through a whole row before the next one starts, so 4, the first element of
    // row 1, follows 3.
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector{1, 2, 3, 4, 5, 6}));
}

TEST(UtilitiesArray2D, RejectsBadIndicesAndShapes) {
    Array2D<int> array = TwoByThree();
    // Each pair breaks one bound only: row too high, column too high, row negative, column
    // negative. A check missing for one of them thus shows up by itself.
    for (auto [i, j] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) EXPECT_THROW(array(i, j), std::out_of_range) << i << ", " << j;
    EXPECT_THROW(array.GetLength(2), std::out_of_range);
    EXPECT_THROW(Array2D<int>(-1, 2), std::invalid_argument);
    // Rows of different length are rejected, as the array needs one column count for all rows.
    EXPECT_THROW((Array2D<int>{{1, 2}, {3}}), std::invalid_argument);
}

TEST(UtilitiesArray2D, CopiesAreIndependent) {
    Array2D<bool> original(2, 2);
    Array2D<bool> copy = original;
    // The new arrays hold false, so a change that reached the original through shared storage
    // would be seen there.
    copy(1, 1) = true;
    EXPECT_FALSE(original(1, 1));
    EXPECT_TRUE(copy(1, 1));
    original = copy;
    EXPECT_EQ(original, copy);
}

TEST(UtilitiesTwoDimensionalArray, GetAddressesXThenY) {
    Array2D<int> array = TwoByThree();
    EXPECT_EQ(TwoDimensionalArrayExtension::Get(array, Int2(1, 2)), 6);
    EXPECT_EQ(TwoDimensionalArrayExtension::Get(array, Int2(0, 1)), 2);
    // Get returns a reference into the array, so assigning to its result changes the stored
    // element.
    TwoDimensionalArrayExtension::Get(array, Int2(1, 0)) = 40;
    EXPECT_EQ(array(1, 0), 40);
    // x = 2 is outside the two rows. With the coordinates swapped this would read element (1, 2)
    // and not throw.
    EXPECT_THROW(TwoDimensionalArrayExtension::Get(array, Int2(2, 1)), std::out_of_range);
    EXPECT_EQ(TwoDimensionalArrayExtension::GetSize(array), Int2(2, 3));
}

using UtilitiesTwoDimensionalArrayRandom = UtilitiesLogFixture;

TEST_F(UtilitiesTwoDimensionalArrayRandom, PicksWithTheEngineSourceFirstDimensionFirst) {
    const Array2D<int> array = TwoByThree();
    Engine::Random::InitState(99u);
    const int picked = TwoDimensionalArrayExtension::GetRandomElement(array);
    // The same seed replays the same sequence, so the two draws below must match those made inside
    // GetRandomElement.
    Engine::Random::InitState(99u);
    // The upper bound is exclusive, and the row is drawn before the column. Separate statements
    // fix that order, which function arguments would not.
    const int i = Engine::Random::Range(0, 2);
    const int j = Engine::Random::Range(0, 3);
    EXPECT_EQ(picked, array(i, j));

    std::set<int> seen;
    // 300 draws over six elements make it practically certain that each one turns up.
    for (int n = 0; n < 300; ++n) seen.insert(TwoDimensionalArrayExtension::GetRandomElement(array));
    EXPECT_EQ(seen, (std::set{1, 2, 3, 4, 5, 6}));
}

TEST_F(UtilitiesTwoDimensionalArrayRandom, EmptyDimensionLogsAndThrows) {
    for (auto [rows, columns] : {std::pair{0, 3}, {3, 0}, {0, 0}}) {
        // The captured log keeps growing, so it is emptied for each shape to keep the counts below
        // at one.
        Log().Clear();
        const Array2D<int> array(rows, columns);
        EXPECT_THROW(TwoDimensionalArrayExtension::GetRandomElement(array), std::out_of_range) << rows << " x " << columns;
        EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "Couldn't get random element. Source array is empty."), 1);
        EXPECT_EQ(Log().Entries().size(), 1u);
    }
}

} // namespace
} // namespace UtilitiesTests
