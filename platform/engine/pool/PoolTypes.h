#pragma once

namespace Engine {

// Registers this module's component and asset types (and their loaders) with the data loader.
void RegisterPoolTypes();

} // namespace Engine
