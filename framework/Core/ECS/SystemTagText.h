#pragma once
#include <cstddef>
#include <string_view>

namespace Ferrokit::Core::ECS {

// A string literal usable as a template argument, so that tags can be written in a class marker:
// SystemTags<"ui", "colours">.
template <size_t N> struct SystemTagText {
    char Text[N]{};

    constexpr SystemTagText(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) Text[i] = text[i];
    }
    constexpr std::string_view View() const { return std::string_view(Text, N - 1); }
};

} // namespace Ferrokit::Core::ECS
