/*
 * Makes the rendering assets and components known to the type registry and publishes the shared
 * box mesh as a built-in asset.
 */
#include "engine/rendering/RenderingTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/BlobShadow.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"

namespace Engine {

// Materials and sprites go in as assets, and the types that sit on objects as components.
void RegisterRenderingTypes() {
    TypeRegistry::RegisterAsset<Material>();
    TypeRegistry::RegisterAsset<Sprite>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<ParticleSystem>();
    TypeRegistry::RegisterComponent<SpriteRenderer>();
    TypeRegistry::RegisterComponent<BlobShadow>();
    TypeRegistry::RegisterComponent<Camera>();
    TypeRegistry::RegisterComponent<Light>();
    // The unit cube every voxel, cube and particle draws with.
    AssetDatabase::RegisterBuiltin("builtin/Box", Mesh::Box());
}

} // namespace Engine
