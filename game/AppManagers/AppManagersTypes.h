#pragma once

namespace Corvane::Tessaroid::AppManagers {

// Registers the component and asset types of this folder with the data loader.
void RegisterAppManagersTypes();

} // namespace Corvane::Tessaroid::AppManagers
