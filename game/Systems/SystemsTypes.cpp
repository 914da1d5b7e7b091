/*
 * Hands the two colour-scheme picture systems to the engine's type registry, one call for each
 * class, so the function grows by a line per system.
 */
#include "game/Systems/SystemsTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/Systems/CSColorSchemePictureColor.h"
#include "game/Systems/CSColorSchemePictureSprite.h"

namespace Corvane::Tessaroid::Systems {

void RegisterSystemsTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CSColorSchemePictureColor>();
    TypeRegistry::RegisterComponent<CSColorSchemePictureSprite>();
}

} // namespace Corvane::Tessaroid::Systems
