#include "framework/FrameworkTypes.h"
#include "framework/Core/UI/TemplateCodec.h"

#include "engine/assets/AssetCodecs.h"

#include "engine/modules/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/Manager/UIManager.h"
#include "framework/Core/UI/UIConfig.h"
#include "framework/Modules/Input/InputImageForwarder.h"
#include "framework/Modules/Input/MInput.h"
#include "framework/Modules/Input/UIElementJoystick.h"
#include "framework/Modules/Pool/MPool.h"
#include "framework/Utilities/DontDestroyOnSceneLoad.h"

namespace Ferrokit {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    Engine::TypeRegistry::RegisterComponent<Core::OperationsCore::Operations>();
    Engine::TypeRegistry::RegisterComponent<Modules::Pool::MPool>();
    Engine::TypeRegistry::RegisterComponent<Modules::Input::MInput>();
    Engine::TypeRegistry::RegisterComponent<Modules::Input::InputImageForwarder>();
    Engine::TypeRegistry::RegisterComponent<Modules::Input::UIElementJoystick>();
    Engine::TypeRegistry::RegisterComponent<Utilities::DontDestroyOnSceneLoad>();
    Engine::TypeRegistry::RegisterAsset<Core::UI::UIConfig>();
    Engine::TypeRegistry::RegisterComponent<Core::UI::Manager::UIManager>();
}

} // namespace Ferrokit
