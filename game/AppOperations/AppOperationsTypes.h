#pragma once

namespace Corvane::Tessaroid::AppOperations {

// Registers the component and asset types of this folder with the data loader.
void RegisterAppOperationsTypes();

} // namespace Corvane::Tessaroid::AppOperations
