#include "framework/FrameworkTypes.h"

#include "engine/assets/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Modules/Pool/MPool.h"
#include "framework/Utilities/DontDestroyOnSceneLoad.h"

namespace Ferrokit {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    Engine::TypeRegistry::RegisterComponent<Core::OperationsCore::Operations>();
    Engine::TypeRegistry::RegisterComponent<Modules::Pool::MPool>();
    Engine::TypeRegistry::RegisterComponent<Utilities::DontDestroyOnSceneLoad>();
}

} // namespace Ferrokit
