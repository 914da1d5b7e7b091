/*
 * Hands the operation components of this folder to the type registry in one call; an operation
 * added to the folder needs its own line here, since the list is written out by hand.
 */
#include "game/AppOperations/AppOperationsTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppOperations/OpenMainMenuOperation.h"
#include "game/AppOperations/PreloadOperation.h"
#include "game/AppOperations/ShowRateUsOperation.h"

namespace Corvane::Tessaroid::AppOperations {

void RegisterAppOperationsTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<PreloadOperation>();
    TypeRegistry::RegisterComponent<OpenMainMenuOperation>();
    TypeRegistry::RegisterComponent<ShowRateUsOperation>();
}

} // namespace Corvane::Tessaroid::AppOperations
