#pragma once
#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIConfig.h"
#include "support/SerializedFieldAccess.h"

#include <memory>
#include <utility>
#include <vector>

namespace ScreensTesting {

// The main scene's UI root: a canvas whose manager creates the given entities (each at start-up or
// not), built inactive and configured before it wakes, as the scene file has it.
inline Ferrokit::Core::UI::Manager::UIManager* CreateUIRoot(std::vector<std::pair<std::shared_ptr<Engine::Template>, bool>> entities) {
    namespace UI = Ferrokit::Core::UI;
    auto config = std::make_shared<UI::UIConfig>();
    for (auto& entity : entities) config->UIEntities.push_back({entity.first, entity.second});
    Engine::GameObject* root = Engine::GameObject::Create("UI");
    root->SetActive(false);
    root->AddComponent<Engine::UI::Canvas>();
    root->AddComponent<Engine::UI::CanvasScaler>();
    auto* manager = root->AddComponent<UI::Manager::UIManager>();
    Testing::SerializedField<std::shared_ptr<UI::UIConfig>>(*manager, "_uiConfig") = std::move(config);
    root->SetActive(true);
    return manager;
}

} // namespace ScreensTesting
