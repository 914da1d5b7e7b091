#pragma once

namespace Engine {

// Registers every engine module's component and asset types with the data loader. The only place
// that names all the modules: it sits above them all.
void RegisterEngineTypes();

} // namespace Engine
