/*
 * Defines the static shuffle generator; seeding reduces the clock's tick count modulo 2^32.
 */
#include "framework/Core/Extensions/IListExtension.h"

#include <chrono>

namespace Ferrokit::Core::Extensions {

std::mt19937 IListExtension::rng{static_cast<std::mt19937::result_type>(
    std::chrono::system_clock::now().time_since_epoch().count())};

} // namespace Ferrokit::Core::Extensions
