/*
 * Makes SpawnPool known to the type registry, so that loaded data can use it.
 */
#include "engine/pool/PoolTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/pool/SpawnPool.h"

namespace Engine {

void RegisterPoolTypes() {
    TypeRegistry::RegisterComponent<SpawnPool>();
}

} // namespace Engine
