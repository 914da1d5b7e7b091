/*
 * Registers DontDestroyOnSceneLoad with the engine's type registry, the one component type this
 * module's registration function names.
 */
#include "framework/Utilities/UtilitiesTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Utilities/DontDestroyOnSceneLoad.h"

namespace Ferrokit::Utilities {

void RegisterUtilitiesTypes() {
    Engine::TypeRegistry::RegisterComponent<DontDestroyOnSceneLoad>();
}

} // namespace Ferrokit::Utilities
