#pragma once

namespace Corvane::Tessaroid::Core {

// Counts of the round's deliveries, for the per-round summary of headless runs.
struct DeliveryStats {
    int Delivered = 0;
    int Rejected = 0;
    int Lost = 0; // fell out of the world

    static DeliveryStats& Current();
    static void Reset() { Current() = DeliveryStats{}; }
};

} // namespace Corvane::Tessaroid::Core
