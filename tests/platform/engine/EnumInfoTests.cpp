#include "engine/EnumInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace EnumInfoTests {

enum class Choose { Random, RandomExcludeLast, Loop, RepeatLast };

// Explicit values with gaps and a negative one: names cannot be found by index.
enum class Sparse : int16_t { Low = -4, Mid = 7, High = 300 };

// Two names for one value, as editors keep old names around.
enum class Aliased { First = 1, Second = 2, Legacy = 1 };

enum Plain : uint8_t { PlainA, PlainB };

enum class Glyph : char { A = 'a', B = 'b' };

struct Holder {
    enum class Nested { One, Two };
};

enum class NotDescribed { X };

} // namespace EnumInfoTests

TESSAROID_ENUM(EnumInfoTests::Choose, Random, RandomExcludeLast, Loop, RepeatLast)
TESSAROID_ENUM(EnumInfoTests::Sparse, Low, Mid, High)
TESSAROID_ENUM(EnumInfoTests::Aliased, First, Second, Legacy)
TESSAROID_ENUM(EnumInfoTests::Plain, PlainA, PlainB)
TESSAROID_ENUM(EnumInfoTests::Glyph, A, B)
// Spread over lines with a trailing comma, as long lists get written.
TESSAROID_ENUM(EnumInfoTests::Holder::Nested,
               One,
               Two,
)

namespace EnumInfoTests {
namespace {

using Engine::EnumCount;
using Engine::EnumName;
using Engine::EnumParse;
using Engine::EnumValues;

// Everything is usable at compile time, so asset tables can be checked while building.
static_assert(EnumCount<Choose>() == 4);
static_assert(EnumName(Choose::Loop) == "Loop");
static_assert(EnumParse<Sparse>("High") == Sparse::High);
static_assert(EnumValues<Holder::Nested>().size() == 2);

static_assert(Engine::ReflectedEnum<Choose>);
static_assert(Engine::ReflectedEnum<Plain>);
static_assert(!Engine::ReflectedEnum<NotDescribed>);
static_assert(!Engine::ReflectedEnum<int>);

template <class E>
std::vector<std::string_view> NamesOf() {
    const auto& names = Engine::EnumInfo<E>::Names;
    return {names.begin(), names.end()};
}

template <class E>
std::vector<E> ValuesOf() {
    const auto& values = EnumValues<E>();
    return {values.begin(), values.end()};
}

TEST(EnumInfo, ListsValuesAndNamesInDeclarationOrder) {
    EXPECT_EQ(ValuesOf<Choose>(), (std::vector{Choose::Random, Choose::RandomExcludeLast, Choose::Loop, Choose::RepeatLast}));
    EXPECT_EQ(NamesOf<Choose>(), (std::vector<std::string_view>{"Random", "RandomExcludeLast", "Loop", "RepeatLast"}));

    EXPECT_EQ(ValuesOf<Sparse>(), (std::vector{Sparse::Low, Sparse::Mid, Sparse::High}));
    EXPECT_EQ(ValuesOf<Plain>(), (std::vector{PlainA, PlainB}));
    EXPECT_EQ(NamesOf<Holder::Nested>(), (std::vector<std::string_view>{"One", "Two"}));
    EXPECT_EQ(EnumCount<Holder::Nested>(), 2u);
}

TEST(EnumInfo, AliasesKeepTheirOwnEntries) {
    EXPECT_EQ(ValuesOf<Aliased>(), (std::vector{Aliased::First, Aliased::Second, Aliased::First}));
    EXPECT_EQ(EnumCount<Aliased>(), 3u);
    EXPECT_EQ(EnumParse<Aliased>("Legacy"), Aliased::First);
    // A shared value is named by its first listed name.
    EXPECT_EQ(EnumName(Aliased::Legacy), "First");
}

// Every named value's name parses back to it, for index-like and for sparse enumerations.
template <class E>
void ExpectRoundTrip() {
    for (E value : EnumValues<E>()) {
        std::string_view name = EnumName(value);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(EnumParse<E>(name), value) << name;
    }
}

TEST(EnumInfo, NamesParseBackToTheirValues) {
    ExpectRoundTrip<Choose>();
    ExpectRoundTrip<Sparse>();
    ExpectRoundTrip<Plain>();
    ExpectRoundTrip<Glyph>();
    ExpectRoundTrip<Holder::Nested>();
    EXPECT_EQ(EnumName(Sparse::High), "High");
    EXPECT_EQ(EnumName(Glyph::B), "B");
}

TEST(EnumInfo, UnnamedValuesHaveAnEmptyName) {
    // Just past either end of an index-like enumeration, and between the values of a sparse one.
    EXPECT_TRUE(EnumName(static_cast<Choose>(4)).empty());
    EXPECT_TRUE(EnumName(static_cast<Choose>(-1)).empty());
    EXPECT_TRUE(EnumName(static_cast<Plain>(255)).empty());
    EXPECT_TRUE(EnumName(static_cast<Sparse>(0)).empty());
    EXPECT_TRUE(EnumName(static_cast<Sparse>(1)).empty());
    EXPECT_TRUE(EnumName(static_cast<Glyph>('c')).empty());
}

TEST(EnumInfo, ParseAcceptsOnlyExactNames) {
    for (std::string_view text : {"", "loop", "LOOP", " Loop", "Loop ", "Loo", "LoopX", "Random,", "2"})
        EXPECT_EQ(EnumParse<Choose>(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(EnumParse<Choose>("RandomExcludeLast"), Choose::RandomExcludeLast);
    // A prefix of a longer name is a name of its own.
    EXPECT_EQ(EnumParse<Choose>("Random"), Choose::Random);
}

} // namespace
} // namespace EnumInfoTests
