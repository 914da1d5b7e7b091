/*
 * Keeps separate assigned and disposed flags, so Set and Dispose may come in either order.
 */
#include "rx/SingleAssignmentDisposable.h"

#include "rx/DisposeLogged.h"

#include <stdexcept>

namespace Rx {

SingleAssignmentDisposable::~SingleAssignmentDisposable() { Dispose(); }

void SingleAssignmentDisposable::Set(DisposablePtr value) {
    if (_assigned) throw std::logic_error("SingleAssignmentDisposable is assigned already");
    _assigned = true;
    if (_disposed) {
        if (value) DisposeLogged(*value);
        return;
    }
    _current = std::move(value);
}

void SingleAssignmentDisposable::Dispose() {
    _disposed = true;
    // Emptied before the call, so a nested Dispose or the destructor's finds nothing left to
    // dispose.
    DisposablePtr current = std::move(_current);
    _current = nullptr;
    if (current) DisposeLogged(*current);
}

} // namespace Rx
