/*
 * Plugs voxel support into the engine in one call: the group component is registered, the voxel
 * assets installed and the model check added to the hierarchy checks.
 */
#include "engine/voxel/VoxelTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/voxel/VoxAssets.h"
#include "engine/voxel/VoxelModelCheck.h"
#include "engine/assets/AssetCheck.h"
#include "engine/voxel/VoxelGroup.h"

namespace Engine {

void RegisterVoxelTypes() {
    TypeRegistry::RegisterComponent<VoxelGroup>();
    VoxAssets::Install();
    AssetCheck::AddHierarchyCheck(&VoxelModelCheck::Run);
}

} // namespace Engine
