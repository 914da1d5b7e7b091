#pragma once

namespace Rx {

// The value of a stream that carries no data (a command without argument, a reset event).
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

} // namespace Rx
