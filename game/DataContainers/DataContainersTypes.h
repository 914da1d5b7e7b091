#pragma once

namespace Corvane::Tessaroid::DataContainers {

// Registers the component and asset types of this folder with the data loader.
void RegisterDataContainersTypes();

} // namespace Corvane::Tessaroid::DataContainers
