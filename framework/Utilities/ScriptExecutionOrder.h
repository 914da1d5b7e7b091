#pragma once
#include <cstdint>

namespace Ferrokit::Utilities {

// A class marker carrying an execution order. Nothing reads it at run time: the engine orders
// callbacks by creation, and no class of the app asks for another order.
class ScriptExecutionOrder {
public:
    constexpr explicit ScriptExecutionOrder(int32_t order) : _executionOrder(order) {}
    constexpr int32_t ExecutionOrder() const { return _executionOrder; }

private:
    int32_t _executionOrder;
};

} // namespace Ferrokit::Utilities
