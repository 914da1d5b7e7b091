#pragma once

namespace Corvane::Tessaroid::AppCore {

// Registers the component and asset types of this folder with the data loader.
void RegisterAppCoreTypes();

} // namespace Corvane::Tessaroid::AppCore
