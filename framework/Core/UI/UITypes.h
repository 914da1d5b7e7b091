#pragma once

namespace Ferrokit::Core::UI {

// Registers the component and asset types of this module with the data loader.
void RegisterUITypes();

} // namespace Ferrokit::Core::UI
