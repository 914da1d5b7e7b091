#pragma once

namespace Corvane::Tessaroid::Systems {

// Registers the component and asset types of this folder with the data loader.
void RegisterSystemsTypes();

} // namespace Corvane::Tessaroid::Systems
