#pragma once

namespace Ferrokit::Utilities {

// Registers the component and asset types of this module with the data loader.
void RegisterUtilitiesTypes();

} // namespace Ferrokit::Utilities
