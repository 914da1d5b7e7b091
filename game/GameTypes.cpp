/*
 * Runs the type registrations of the framework, the view kit and the game's folders in one call,
 * then hooks the level layout check into the asset check. LevelCheck's returned count is dropped
 * there, as its warnings have already gone to the log.
 */
#include "game/GameTypes.h"

#include "engine/GameObject.h"
#include "engine/assets/AssetCheck.h"
#include "framework/FrameworkTypes.h"
#include "game/AppCore/AppCoreTypes.h"
#include "game/AppManagers/AppManagersTypes.h"
#include "game/AppOperations/AppOperationsTypes.h"
#include "game/Components/ComponentsTypes.h"
#include "game/Configs/ConfigsTypes.h"
#include "game/Core/CoreTypes.h"
#include "game/DataContainers/DataContainersTypes.h"
#include "game/DataContainers/LevelCheck.h"
#include "game/Systems/SystemsTypes.h"
#include "game/UI/UITypes.h"
#include "viewkit/modules/ViewKitTypes.h"

namespace Corvane::Tessaroid {

// Call it before loading data that names these types. A new folder with its own registration
// function needs a line here, or its types stay unknown to the loader.
void RegisterGameTypes() {
    Ferrokit::RegisterFrameworkTypes();
    FrameworkUI::RegisterViewKitTypes();
    Configs::RegisterConfigsTypes();
    AppCore::RegisterAppCoreTypes();
    AppManagers::RegisterAppManagersTypes();
    DataContainers::RegisterDataContainersTypes();
    Core::RegisterCoreTypes();
    UI::RegisterUITypes();
    AppOperations::RegisterAppOperationsTypes();
    Components::RegisterComponentsTypes();
    Systems::RegisterSystemsTypes();
    // The asset check looks at every level's layout as well as its fields.
    Engine::AssetCheck::AddTemplateCheck(
        [](const std::string& path, Engine::GameObject& built) { DataContainers::LevelCheck::Run(path, built); });
}

} // namespace Corvane::Tessaroid
