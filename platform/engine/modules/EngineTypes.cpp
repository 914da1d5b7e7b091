/*
 * Calls each module's registration in turn and installs the sprite assets straight after the
 * rendering types. A new module's types need their own call here.
 */
#include "engine/modules/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/pool/PoolTypes.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/ui/SpriteAssets.h"
#include "engine/ui/UiTypes.h"
#include "engine/voxel/VoxelTypes.h"

namespace Engine {

void RegisterEngineTypes() {
    RegisterRenderingTypes();
    Rendering::SpriteAssets::Install();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterVoxelTypes();
    RegisterPoolTypes();
    RegisterAudioTypes();
}

} // namespace Engine
