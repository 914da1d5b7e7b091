#pragma once

namespace Ferrokit::Modules::Pool {

// Registers the component and asset types of this module with the data loader.
void RegisterPoolTypes();

} // namespace Ferrokit::Modules::Pool
