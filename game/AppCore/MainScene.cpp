/*
 * Registers a builder for the main scene that creates its objects in code; the builder captures
 * nothing, so it depends on no MainScene instance.
 */
#include "game/AppCore/MainScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/Core/ManagersCore/ManagersContainer.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MData.h"

namespace Corvane::Tessaroid::AppCore {

void MainScene::Register() {
    Engine::SceneManager::RegisterScene(kName, [] {
        // The constructor's default is false; true makes AppCore::StartUp load the level before it
        // opens the main window.
        Engine::GameObject::Create("AppParameters")->AddComponent<AppParameters>(true);
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        Engine::GameObject::Create("MData", &managers->GetTransform())->AddComponent<AppManagers::MData>();
        Engine::GameObject::Create("Operations")->AddComponent<Ferrokit::Core::OperationsCore::Operations>();
    });
}

} // namespace Corvane::Tessaroid::AppCore
