#pragma once
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIConfig.h"
#include "game/GameTypes.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "game/UI/UIRoot.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <memory>
#include <string>
#include <vector>

namespace ScreensTesting {

// The round managers of the main scene, with helpers to build screen parts in code the way their
// templates lay them out.
class ScreensScene : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Corvane::Tessaroid::RegisterGameTypes();
        ASSERT_NO_FATAL_FAILURE(Round.Create());
    }

    // A child object of `parent` carrying a text label that shows `text`.
    static Engine::UI::TextLabel* Label(Engine::GameObject& parent, const std::string& name, const std::string& text = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &parent.GetTransform());
        object->AddComponent<Engine::UI::RectTransform>();
        auto* label = object->AddComponent<Engine::UI::TextLabel>();
        label->SetText(text);
        return label;
    }

    // A UI root whose manager creates the given entities (each shown at start or not).
    static Ferrokit::Core::UI::Manager::UIManager* CreateUIRoot(std::vector<std::pair<std::shared_ptr<Engine::Template>, bool>> entities) {
        return ScreensTesting::CreateUIRoot(std::move(entities));
    }

    CameraTesting::RoundManagers Round;
};

} // namespace ScreensTesting
