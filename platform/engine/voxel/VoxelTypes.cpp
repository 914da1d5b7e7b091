#include "engine/voxel/VoxelTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/voxel/VoxAssets.h"
#include "engine/voxel/VoxelGroup.h"

namespace Engine {

void RegisterVoxelTypes() {
    TypeRegistry::RegisterComponent<VoxelGroup>();
    VoxAssets::Install();
}

} // namespace Engine
