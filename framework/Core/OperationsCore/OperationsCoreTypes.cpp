/*
 * Makes the Operations behaviour known to the engine's type registry as a component; concrete
 * operation classes are not registered here.
 */
#include "framework/Core/OperationsCore/OperationsCoreTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Core/OperationsCore/Operations.h"

namespace Ferrokit::Core::OperationsCore {

void RegisterOperationsCoreTypes() {
    Engine::TypeRegistry::RegisterComponent<Operations>();
}

} // namespace Ferrokit::Core::OperationsCore
