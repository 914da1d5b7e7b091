/*
 * Checks an integer pair used as a grid coordinate and size: bounds tests, arithmetic, conversion
 * to float vectors, text output and random draws. Arithmetic is defined for inputs where plain int
 * arithmetic is not, so division by zero and overflow have fixed results. The random tests seed
 * the engine's source and compare the draws with the same calls made by hand.
 */
#include "framework/Utilities/Int2.h"

#include "UtilitiesLogFixture.h"
#include "UtilitiesPrinters.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace UtilitiesTests {
namespace {

using Ferrokit::Utilities::Array2D;
using Ferrokit::Utilities::Int2;

// One row of the bounds table; both coordinates have to be in range for Inside to be true.
struct BoundsCase {
    Int2 Point;
    Int2 Bounds;
    bool Inside;
};

TEST(UtilitiesInt2, BoundsAreHalfOpenFromZero) {
    // A point is inside when each coordinate is at least 0 and below its bound: 3 fits under 4 but
    // not under 3. A bound of 0 or less therefore contains no point, not even one equal to the
    // bound.
    const BoundsCase cases[] = {
        {{3, 4}, {4, 5}, true},  {{3, 4}, {3, 5}, false}, {{3, 4}, {4, 4}, false}, {{0, 0}, {1, 1}, true},
        {{0, 0}, {0, 0}, false}, {{-1, 0}, {4, 5}, false}, {{0, -1}, {4, 5}, false}, {{-1, 0}, {-1, 0}, false},
    };
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(c.Point.CheckIfInBounds(c.Bounds), c.Inside) << c.Point.ToStringRaw() << " in " << c.Bounds.ToStringRaw();
    }
}

TEST(UtilitiesInt2, ArrayBoundsFollowTheArrayDimensions) {
    // Two rows of three: x runs along dimension 0, y along dimension 1.
    const Array2D<int> array(2, 3);
    EXPECT_TRUE(Int2(1, 2).CheckIfInBounds(array));
    // Would be inside if x and y were matched with the wrong dimensions, since 2 < 3 and 1 < 2.
    EXPECT_FALSE(Int2(2, 1).CheckIfInBounds(array));
    EXPECT_FALSE(Int2(0, 3).CheckIfInBounds(array));
    // A default-constructed array has no elements, so even the origin is outside.
    EXPECT_FALSE(Int2(0, 0).CheckIfInBounds(Array2D<int>()));
}

TEST(UtilitiesInt2, DivisionTruncatesTowardsZeroAndTreatsZeroDivisorsAsZero) {
    // 7 / 2 gives 3 and -7 / 2 gives -3, so both round towards zero. A zero divisor affects just
    // its own component: (5, 5) / (0, 1) is (0, 5). INT_MIN / -1 would be undefined for plain int
    // and needs its own handling.
    const std::pair<std::pair<Int2, Int2>, Int2> cases[] = {
        {{{7, -7}, {2, 2}}, {3, -3}},
        {{{5, 5}, {0, 1}}, {0, 5}},
        {{{-7, 7}, {-2, 0}}, {3, 0}},
        {{{INT_MIN, 1}, {-1, 1}}, {INT_MIN, 1}}, // the one quotient that does not fit wraps around
    };
    for (const auto& [operands, expected] : cases)
        EXPECT_EQ(operands.first / operands.second, expected) << operands.first.ToStringRaw() << " / " << operands.second.ToStringRaw();
}

TEST(UtilitiesInt2, ArithmeticIsComponentwise) {
    const Int2 a(2, -3);
    const Int2 b(5, 7);
    EXPECT_EQ(-a, Int2(-2, 3));
    EXPECT_EQ(a + b, Int2(7, 4));
    EXPECT_EQ(a - b, Int2(-3, -10));
    EXPECT_EQ(a * b, Int2(10, -21));
    EXPECT_EQ(a * 3, Int2(6, -9));
    EXPECT_EQ(Int2(-3, 4).Abs(), Int2(3, 4));
    // The product of both components, with its sign kept: -3 * 4 = -12. It is a cell count only
    // for a pair without negative components.
    EXPECT_EQ(Int2(-3, 4).GetAmount(), -12);
    EXPECT_TRUE(a == Int2(2, -3));
    EXPECT_TRUE(a != Int2(-3, 2));
    // Overflow wraps around instead of being undefined.
    EXPECT_EQ(Int2(INT_MAX, INT_MIN) + Int2(1, -1), Int2(INT_MIN, INT_MAX));
}

TEST(UtilitiesInt2, ConstantsPointAlongTheirAxes) {
    EXPECT_EQ(Int2::zero, Int2(0, 0));
    EXPECT_EQ(Int2::right, Int2(1, 0));
    EXPECT_EQ(Int2::up, Int2(0, 1));
    EXPECT_EQ(Int2::one, Int2(1, 1));
}

TEST(UtilitiesInt2, ScalesAndConvertsToFloatVectors) {
    // Each component is scaled by its own factor: 2 * 0.5 = 1 and 3 * 2 = 6.
    EXPECT_EQ(Int2(2, 3) * Engine::Vector2(0.5f, 2.0f), Engine::Vector2(1.0f, 6.0f));
    // These two initialisations compile only while the conversions are implicit; making them
    // explicit would break callers that rely on this.
    const Engine::Vector2 flat = Int2(2, -3);
    const Engine::Vector3 spatial = Int2(2, -3);
    EXPECT_EQ(flat, Engine::Vector2(2.0f, -3.0f));
    EXPECT_EQ(spatial, Engine::Vector3(2.0f, -3.0f, 0.0f));
}

TEST(UtilitiesInt2, FormatsForTheConsoleAndRaw) {
    // The whole string is compared, so a change to a colour or to the order of the markup has to
    // be made here as well.
    EXPECT_EQ(Int2(3, -4).ToString(), "(<color=red><b>3</b></color>:<color=#00db03><b>-4</b></color>)");
    EXPECT_EQ(Int2(3, -4).ToStringRaw(), "(3:-4)");
}

using UtilitiesInt2Random = UtilitiesLogFixture;

TEST_F(UtilitiesInt2Random, DrawsXThenYFromTheEngineSource) {
    Engine::Random::InitState(7u);
    const Int2 drawn = Int2(5, 1000).GetRandom();
    Engine::Random::InitState(7u);
    // The draws stand in separate statements because the evaluation order of function arguments is
    // unspecified. The very different limits, 5 and 1000, help to reveal a swapped order.
    const int x = Engine::Random::Range(0, 5);
    const int y = Engine::Random::Range(0, 1000);
    EXPECT_EQ(drawn, Int2(x, y));
}

TEST_F(UtilitiesInt2Random, CoversTheWholeRangeAndNothingElse) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 400; ++i) {
        const Int2 drawn = Int2(3, 2).GetRandom();
        // An assertion that ends the test, so one bad draw does not repeat its message for the
        // rest of the 400 rounds.
        ASSERT_TRUE(drawn.CheckIfInBounds(Int2(3, 2))) << drawn.ToStringRaw();
        seen.insert({drawn.x, drawn.y});
    }
    // 3 * 2 = 6 different cells; together with the bounds check in the loop this means that each
    // cell was drawn and no other.
    EXPECT_EQ(seen.size(), 6u);
    // A bound of 0 yields 0 and does not fail, although that value is not inside the bound.
    EXPECT_EQ(Int2(0, 4).GetRandom().x, 0);
}

} // namespace
} // namespace UtilitiesTests
