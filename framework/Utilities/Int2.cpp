#include "framework/Utilities/Int2.h"

#include "engine/Random.h"

#include <fmt/format.h>

namespace Ferrokit::Utilities {

Int2 Int2::GetRandom() const {
    // Two statements: the draw order must not depend on argument evaluation order.
    int32_t randomX = Engine::Random::Range(0, x);
    int32_t randomY = Engine::Random::Range(0, y);
    return {randomX, randomY};
}

std::string Int2::ToString() const {
    return fmt::format("(<color=red><b>{0}</b></color>:<color=#00db03><b>{1}</b></color>)", x, y);
}

std::string Int2::ToStringRaw() const { return fmt::format("({0}:{1})", x, y); }

} // namespace Ferrokit::Utilities
