#pragma once

namespace Ferrokit {

// Registers the framework's components with the data loader (and the engine's, which they build on).
void RegisterFrameworkTypes();

} // namespace Ferrokit
