#pragma once
#include <algorithm>
#include <cstdint>

namespace Ferrokit::Core::ECS {

namespace Detail {
struct SystemExecutionOrderMarker {};
} // namespace Detail

// Class marker carrying an execution order, kept as `Order` clamped to -50..50, plus 200.
// Nothing reads it at run time: the engine calls behaviours in creation order.
template <int32_t Order> struct SystemExecutionOrder : Detail::SystemExecutionOrderMarker {
    static constexpr int32_t ExecutionOrder = std::clamp<int32_t>(Order, -50, 50) + 200;
};

namespace Detail {
template <int32_t Order> constexpr int32_t ReadExecutionOrder(const SystemExecutionOrder<Order>*) {
    return SystemExecutionOrder<Order>::ExecutionOrder;
}
} // namespace Detail

} // namespace Ferrokit::Core::ECS
