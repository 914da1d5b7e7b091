/*
 * Runs the registration functions of the engine and the framework modules in a fixed sequence,
 * starting with the engine because the framework's components build on it.
 */
#include "framework/FrameworkTypes.h"

#include "engine/modules/EngineTypes.h"
#include "framework/Core/OperationsCore/OperationsCoreTypes.h"
#include "framework/Core/UI/UITypes.h"
#include "framework/Modules/Input/InputTypes.h"
#include "framework/Modules/Pool/PoolTypes.h"
#include "framework/Utilities/UtilitiesTypes.h"

namespace Ferrokit {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    Core::OperationsCore::RegisterOperationsCoreTypes();
    Modules::Pool::RegisterPoolTypes();
    Modules::Input::RegisterInputTypes();
    Utilities::RegisterUtilitiesTypes();
    Core::UI::RegisterUITypes();
}

} // namespace Ferrokit
