#pragma once
#include "rx/IDisposable.h"

namespace Rx {

// Disposes `item`; an exception escaping its clean-up is logged as unhandled, so one faulty
// disposable never stops a bag from releasing the rest.
void DisposeLogged(IDisposable& item);

} // namespace Rx
