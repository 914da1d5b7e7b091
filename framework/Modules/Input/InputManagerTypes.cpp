/*
 * Registers the MInput component with the type registry; RegisterInputTypes calls this before
 * registering the module's other components.
 */
#include "framework/Modules/Input/InputTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Modules/Input/MInput.h"

namespace Ferrokit::Modules::Input {

void RegisterInputManagerTypes() { Engine::TypeRegistry::RegisterComponent<MInput>(); }

} // namespace Ferrokit::Modules::Input
