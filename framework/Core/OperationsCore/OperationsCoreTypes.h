#pragma once

namespace Ferrokit::Core::OperationsCore {

// Registers the component and asset types of this module with the data loader.
void RegisterOperationsCoreTypes();

} // namespace Ferrokit::Core::OperationsCore
