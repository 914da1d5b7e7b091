#pragma once

namespace Corvane::Tessaroid::UI {

// Registers the component and asset types of this folder with the data loader.
void RegisterUITypes();

} // namespace Corvane::Tessaroid::UI
