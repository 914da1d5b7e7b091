#include "engine/assets/EngineTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"

namespace Engine {

void RegisterEngineTypes() {
    TypeRegistry::RegisterAsset<Material>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
}

} // namespace Engine
