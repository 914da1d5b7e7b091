/*
 * Registers the module's components with the type registry in one call: MInput through its own
 * group function, then the pointer forwarder and the joystick element directly.
 */
#include "framework/Modules/Input/InputTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Modules/Input/InputImageForwarder.h"
#include "framework/Modules/Input/InputTypeGroups.h"
#include "framework/Modules/Input/UIElementJoystick.h"

namespace Ferrokit::Modules::Input {

void RegisterInputTypes() {
    RegisterInputManagerTypes();
    Engine::TypeRegistry::RegisterComponent<InputImageForwarder>();
    Engine::TypeRegistry::RegisterComponent<UIElementJoystick>();
}

} // namespace Ferrokit::Modules::Input
