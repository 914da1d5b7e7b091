#pragma once

namespace Corvane::Tessaroid::Components {

// Registers the component and asset types of this folder with the data loader.
void RegisterComponentsTypes();

} // namespace Corvane::Tessaroid::Components
