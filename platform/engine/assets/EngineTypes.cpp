#include "engine/assets/EngineTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rendering/Material.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/MeshRenderer.h"

namespace Engine {

void RegisterEngineTypes() {
    TypeRegistry::RegisterAsset<Material>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<SpawnPool>();
}

} // namespace Engine
