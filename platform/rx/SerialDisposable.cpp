#include "rx/SerialDisposable.h"

#include "rx/DisposeLogged.h"

#include <utility>

namespace Rx {

SerialDisposable::~SerialDisposable() { Dispose(); }

void SerialDisposable::Set(DisposablePtr next) {
    if (_disposed) {
        if (next) DisposeLogged(*next);
        return;
    }
    // Swapped in before the old one is disposed: its clean-up may set or dispose this again.
    DisposablePtr previous = std::exchange(_current, std::move(next));
    if (previous) DisposeLogged(*previous);
}

void SerialDisposable::Dispose() {
    _disposed = true;
    DisposablePtr current = std::move(_current);
    _current = nullptr;
    if (current) DisposeLogged(*current);
}

} // namespace Rx
