/*
 * Checks random picks over enum values, sequences and weighted booleans. The enum tests draw many
 * times and look at the spread, while the element and boolean tests are exact: they seed the
 * engine's generator, take the draw themselves, seed again with the same number and expect the
 * code under test to act on that very draw. A reseed therefore has to come straight before each
 * checked call. Failing picks are checked by the exception and by what reached the fixture's log.
 */
#include "framework/Core/Extensions/BoolExtension.h"
#include "framework/Core/Extensions/EnumExtension.h"
#include "framework/Core/Extensions/Exceptions.h"
#include "framework/Core/Extensions/IEnumerableExtension.h"

#include "UtilitiesLogFixture.h"
#include "engine/EnumInfo.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <map>
#include <ranges>
#include <set>
#include <stdexcept>
#include <vector>

namespace UtilitiesTests {
enum class Tri { A, B, C };
enum class Lonely { Only };
// Uno repeats the value of One, so this enum has three names but only two distinct values, which
// is what separates counting names from counting values.
enum class WithAlias { One = 1, Two = 2, Uno = 1 };
} // namespace UtilitiesTests

TESSAROID_ENUM(UtilitiesTests::Tri, A, B, C)
TESSAROID_ENUM(UtilitiesTests::Lonely, Only)
TESSAROID_ENUM(UtilitiesTests::WithAlias, One, Two, Uno)

namespace UtilitiesTests {
namespace {

using Ferrokit::Core::Extensions::BoolExtension;
using Ferrokit::Core::Extensions::EnumExtension;
using Ferrokit::Core::Extensions::IEnumerableExtension;
using Ferrokit::Core::Extensions::KeyNotFoundException;

constexpr const char* kEmptySequence = "Couldn't get random element. Source IEnumerable is empty.";

using UtilitiesEnumExtension = UtilitiesLogFixture;

TEST_F(UtilitiesEnumExtension, ExcludedValueNeverComesAndTheOthersSplitEvenly) {
    // With two values left, each count has mean 1000 and a standard deviation of sqrt(2000 × 0.5 ×
    // 0.5), about 22.4, so the tolerance of 100 is roughly 4.5 deviations.
    constexpr int draws = 2000;
    for (Tri excluded : {Tri::A, Tri::B, Tri::C}) {
        std::map<Tri, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[EnumExtension::RandomFromWithExclude(excluded)];
        EXPECT_EQ(counts.count(excluded), 0u);
        // A value that was never drawn has no key in the map, so the loop below would pass over
        // it; the size check catches that.
        ASSERT_EQ(counts.size(), 2u);
        // About half each: more than four standard deviations of slack.
        for (const auto& [value, count] : counts) EXPECT_NEAR(count, draws / 2, 100) << static_cast<int>(value);
    }
}

TEST_F(UtilitiesEnumExtension, ExcludingTheOnlyValueFailsAsAnEmptyPick) {
    EXPECT_THROW(EnumExtension::RandomFromWithExclude(Lonely::Only), std::out_of_range);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, kEmptySequence), 1);
}

TEST_F(UtilitiesEnumExtension, RandomFromReachesEveryValueAndCountsEveryName) {
    std::set<Tri> seen;
    for (int i = 0; i < 200; ++i) seen.insert(EnumExtension::RandomFrom<Tri>());
    EXPECT_EQ(seen, (std::set{Tri::A, Tri::B, Tri::C}));
    EXPECT_EQ(EnumExtension::RandomFrom<Lonely>(), Lonely::Only);

    EXPECT_EQ(EnumExtension::EntriesCount<Tri>(), 3);
    EXPECT_EQ(EnumExtension::EntriesCount<WithAlias>(), 3);
}

using UtilitiesGetRandomElement = UtilitiesLogFixture;

TEST_F(UtilitiesGetRandomElement, ReturnsTheElementAtTheEngineDraw) {
    const std::vector<int> values{10, 20, 30, 40, 50};
    const std::list<int> linked(values.begin(), values.end());
    auto filtered = values | std::views::filter([](int v) { return v != 30; });
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine::Random::InitState(seed);
        // Range leaves out its upper bound for integers, so the index runs from 0 to 4 and fits
        // the five values.
        const int index = Engine::Random::Range(0, 5);
        Engine::Random::InitState(seed);
        EXPECT_EQ(IEnumerableExtension::GetRandomElement(values), values[index]);
        Engine::Random::InitState(seed);
        EXPECT_EQ(IEnumerableExtension::GetRandomElement(linked), values[index]);

        // A sequence without a size is counted by walking it.
        Engine::Random::InitState(seed);
        // Without 30 four elements remain, so the draw to compare with has to be taken with a
        // bound of 4.
        const int filteredIndex = Engine::Random::Range(0, 4);
        Engine::Random::InitState(seed);
        EXPECT_EQ(IEnumerableExtension::GetRandomElement(filtered), (std::vector{10, 20, 40, 50}[filteredIndex]));
    }
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(UtilitiesGetRandomElement, EmptySequenceLogsAndThrows) {
    EXPECT_THROW(IEnumerableExtension::GetRandomElement(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, kEmptySequence), 1);
    EXPECT_EQ(Log().Entries().size(), 1u);
}

// Yields all its elements the first time its end is asked for and none afterwards, like a
// sequence changed between being counted and being walked.
struct ShrinkingRange {
    const std::vector<int>* Values;
    // The counter lives outside the struct so that the const end() can advance it and copies of
    // the range share one count.
    int* EndCalls;
    auto begin() const { return Values->begin(); }
    // For {1, 2, 3} a first walk sees three elements; a later one gets begin() as its end and
    // stops at once, so no drawn index can be reached.
    auto end() const { return (*EndCalls)++ == 0 ? Values->end() : Values->begin(); }
};

TEST_F(UtilitiesGetRandomElement, SequenceShorterOnTheWalkLogsAndThrowsKeyNotFound) {
    const std::vector<int> values{1, 2, 3};
    int endCalls = 0;
    EXPECT_THROW(IEnumerableExtension::GetRandomElement(ShrinkingRange{&values, &endCalls}), KeyNotFoundException);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "Couldn't get random element. Reason = unknown."), 1);
    EXPECT_EQ(Log().Entries().size(), 1u);
}

using UtilitiesRandomBool = UtilitiesLogFixture;

// The engine seed whose first draw is exactly 0, the one draw that probability 0 accepts.
constexpr uint32_t kSeedDrawingZero = 11947434u;

TEST_F(UtilitiesRandomBool, ProbabilityIsClampedAndComparedInclusively) {
    Engine::Random::InitState(kSeedDrawingZero);
    ASSERT_EQ(Engine::Random::Value(), 0.0f) << "the engine's generator changed; find a new seed whose first draw is 0";

    struct Case {
        float Probability;
        bool OnZeroDraw;
    };
    // On a zero draw everything clamped to 0 or more passes, negative probabilities included.
    for (Case c : {Case{0.0f, true}, Case{-0.5f, true}, Case{1.5f, true}}) {
        Engine::Random::InitState(kSeedDrawingZero);
        EXPECT_EQ(BoolExtension::RandomBool(c.Probability), c.OnZeroDraw) << c.Probability;
    }

    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::InitState(seed);
        const float draw = Engine::Random::Value();
        // Probability 0 passes on a draw of exactly 0, so the false expected for it below holds
        // only when the draw is above 0.
        ASSERT_GT(draw, 0.0f);
        // The last two rows pin the comparison: a probability equal to the draw passes, the next
        // float below it fails. The values -1 and 1.5 must behave like 0 and 1.
        const struct {
            float Probability;
            bool Expected;
        } cases[] = {{0.0f, false}, {-1.0f, false}, {1.5f, true}, {1.0f, true}, {draw, true}, {std::nextafter(draw, 0.0f), false}};
        for (const auto& c : cases) {
            Engine::Random::InitState(seed);
            EXPECT_EQ(BoolExtension::RandomBool(c.Probability), c.Expected) << "p " << c.Probability << " draw " << draw;
        }
    }
}

} // namespace
} // namespace UtilitiesTests
