#pragma once

namespace Corvane::Tessaroid::Core {

// Registers the component and asset types of this folder with the data loader.
void RegisterCoreTypes();

} // namespace Corvane::Tessaroid::Core
