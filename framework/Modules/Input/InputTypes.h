#pragma once

namespace Ferrokit::Modules::Input {

// Registers the component and asset types of this module with the data loader.
void RegisterInputTypes();

} // namespace Ferrokit::Modules::Input
