#pragma once
// A call site as a default argument captures it: std::source_location where the standard library
// has it, else the same four queries filled by the compiler's built-ins (GCC and clang both have
// them), so messages naming a call site read alike on every toolchain.
#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace Compat {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            std::uint_least32_t column = __builtin_COLUMN()) noexcept {
        SourceLocation where;
        where._file = file;
        where._function = function;
        where._line = line;
        where._column = column;
        return where;
    }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr std::uint_least32_t line() const noexcept { return _line; }
    constexpr std::uint_least32_t column() const noexcept { return _column; }

private:
    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
    std::uint_least32_t _column = 0;
};
#endif

} // namespace Compat
