/*
 * Makes the rigid body, box collider and physics settings types known to the type registry, the
 * first two as components and the last as an asset.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody>();
    TypeRegistry::RegisterComponent<BoxCollider>();
    TypeRegistry::RegisterAsset<PhysicsSettings>();
}

} // namespace Engine
