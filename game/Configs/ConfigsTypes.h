#pragma once

namespace Corvane::Tessaroid::Configs {

// Registers the component and asset types of this folder with the data loader.
void RegisterConfigsTypes();

} // namespace Corvane::Tessaroid::Configs
