#pragma once
#include "rx/IDisposable.h"

#include <functional>

namespace Rx {

class Disposable {
public:
    // Runs `action` on the first Dispose only.
    static DisposablePtr Create(std::function<void()> action);
    // A shared disposable that does nothing.
    static DisposablePtr Empty();
};

} // namespace Rx
