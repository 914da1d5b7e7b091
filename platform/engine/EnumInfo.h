#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

// The values and names of an enumeration, in declaration order. C++ cannot list an enumeration, so
// each one that is read by name or picked from at random is described once, with TESSAROID_ENUM at
// global namespace scope right after its definition:
//
//     namespace Corvane::Tessaroid::Configs {
//     enum class OnAllCompletedChoose { Random, RandomExcludeLast, Loop, RepeatLast };
//     }
//     TESSAROID_ENUM(Corvane::Tessaroid::Configs::OnAllCompletedChoose, Random, RandomExcludeLast, Loop, RepeatLast)
//
// A specialisation provides
//     static constexpr std::array<E, N> Values;
//     static constexpr std::array<std::string_view, N> Names;   // Names[i] names Values[i]
//
// Describe the enumeration before any code asks whether it is described (ReflectedEnum): the answer
// of a concept is fixed where it is first asked.
template <class E>
struct EnumInfo;

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
    { EnumInfo<E>::Values.size() } -> std::convertible_to<std::size_t>;
    { EnumInfo<E>::Names.size() } -> std::convertible_to<std::size_t>;
};

namespace Detail {

constexpr bool IsNameSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view TrimName(std::string_view text) {
    while (!text.empty() && IsNameSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNameSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Calls `visit` with each non-empty, trimmed entry of a comma-separated list (a trailing comma is fine).
template <class F>
constexpr void ForEachListedName(std::string_view list, F&& visit) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view name = TrimName(list.substr(start, comma - start));
        if (!name.empty()) visit(name);
        start = comma + 1;
    }
}

constexpr std::size_t CountListedNames(std::string_view list) {
    std::size_t count = 0;
    ForEachListedName(list, [&](std::string_view) { ++count; });
    return count;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitListedNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t count = 0;
    ForEachListedName(list, [&](std::string_view name) { names[count++] = name; });
    return names;
}

template <std::size_t N>
constexpr bool NamesAreUnique(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (names[i] == names[j]) return false;
    return true;
}

// The value as an integer; the unary plus promotes character-typed enumerations, which the safe
// integer comparisons refuse.
template <class E>
constexpr auto ToInteger(E value) {
    return +static_cast<std::underlying_type_t<E>>(value);
}

// True when Values[i] == i for every i, so a value is its own index into Names.
template <class E, std::size_t N>
constexpr bool ValuesAreIndices(const std::array<E, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::cmp_not_equal(ToInteger(values[i]), i)) return false;
    return true;
}

} // namespace Detail

// The values in declaration order.
template <ReflectedEnum E>
constexpr const auto& EnumValues() {
    return EnumInfo<E>::Values;
}

template <ReflectedEnum E>
constexpr std::size_t EnumCount() {
    return EnumInfo<E>::Values.size();
}

// The name of a value; of the first one listed when several names share it; empty when it has none.
template <ReflectedEnum E>
constexpr std::string_view EnumName(E value) {
    using Info = EnumInfo<E>;
    if constexpr (Detail::ValuesAreIndices(Info::Values)) {
        const auto index = Detail::ToInteger(value);
        if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, Info::Names.size())) return {};
        return Info::Names[static_cast<std::size_t>(index)];
    } else {
        for (std::size_t i = 0; i < Info::Values.size(); ++i)
            if (Info::Values[i] == value) return Info::Names[i];
        return {};
    }
}

// The value with exactly this name (case-sensitive, no surrounding spaces allowed); empty otherwise.
template <ReflectedEnum E>
constexpr std::optional<E> EnumParse(std::string_view name) {
    using Info = EnumInfo<E>;
    for (std::size_t i = 0; i < Info::Names.size(); ++i)
        if (Info::Names[i] == name) return Info::Values[i];
    return std::nullopt;
}

} // namespace Engine

// Describes an enumeration for Engine::EnumInfo. Use at global namespace scope, with the fully
// qualified enumeration type and its enumerators without qualification, in declaration order.
// The values come from the enumerators themselves (`using enum`), so a misspelt name fails to compile.
#define TESSAROID_ENUM(EnumType, ...)                                                                               \
    template <>                                                                                                     \
    struct Engine::EnumInfo<EnumType> {                                                                             \
        static constexpr auto Values =                                                                              \
            []() -> ::std::array<EnumType, ::Engine::Detail::CountListedNames(#__VA_ARGS__)> {                      \
            using enum EnumType;                                                                                    \
            return {__VA_ARGS__};                                                                                   \
        }();                                                                                                        \
        static constexpr auto Names = ::Engine::Detail::SplitListedNames<Values.size()>(#__VA_ARGS__);              \
        static_assert(::Engine::Detail::NamesAreUnique(Names), "TESSAROID_ENUM lists an enumerator twice");        \
    };
