/*
 * Registers the two colour-scheme picture components with the engine's type registry; a further
 * component type would need its own line in this function to be registered by it.
 */
#include "game/Components/ComponentsTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/Configs/EnumDictionaryCodec.h"
#include "game/Components/CColorSchemePictureColor.h"
#include "game/Components/CColorSchemePictureSprite.h"

namespace Corvane::Tessaroid::Components {

void RegisterComponentsTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CColorSchemePictureColor>();
    TypeRegistry::RegisterComponent<CColorSchemePictureSprite>();
}

} // namespace Corvane::Tessaroid::Components
