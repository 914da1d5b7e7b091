/*
 * Registers MPool with the engine's type registry as a component, the one type this function adds.
 */
#include "framework/Modules/Pool/PoolTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Modules/Pool/MPool.h"

namespace Ferrokit::Modules::Pool {

void RegisterPoolTypes() {
    Engine::TypeRegistry::RegisterComponent<MPool>();
}

} // namespace Ferrokit::Modules::Pool
