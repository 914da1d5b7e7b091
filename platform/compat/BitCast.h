#pragma once
// std::bit_cast where the standard library has it; otherwise the same reinterpretation of the
// object representation through memcpy (not constexpr there, which no caller needs).
#include <bit>
#include <cstring>
#include <type_traits>

namespace Compat {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    static_assert(std::is_trivially_default_constructible_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

} // namespace Compat
