#pragma once
#include "framework/Utilities/Int2.h"

#include <ostream>

namespace Ferrokit::Utilities {
// Shows Int2 as "(x:y)" in test failures; every test file that compares Int2 includes this.
inline void PrintTo(Int2 value, std::ostream* out) { *out << value.ToStringRaw(); }
} // namespace Ferrokit::Utilities
