/*
 * Runs a Dispose and turns whatever it throws into a log entry.
 */
#include "rx/DisposeLogged.h"

#include "engine/Log.h"

namespace Rx {

void DisposeLogged(IDisposable& item) {
    try {
        item.Dispose();
    } catch (...) {
        Engine::Debug::LogUnhandled(std::current_exception());
    }
}

} // namespace Rx
