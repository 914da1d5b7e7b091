#pragma once

namespace Engine {

// Registers the engine's own component and asset types with the data loader.
void RegisterEngineTypes();

} // namespace Engine
