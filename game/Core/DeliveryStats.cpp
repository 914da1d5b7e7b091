/*
 * Provides the one shared set of delivery counts, which callers change in place.
 */
#include "game/Core/DeliveryStats.h"

#include "engine/ResettableStatic.h"

namespace Corvane::Tessaroid::Core {

DeliveryStats& DeliveryStats::Current() {
    static Engine::ResettableStatic<DeliveryStats> stats;
    return *stats;
}

} // namespace Corvane::Tessaroid::Core
