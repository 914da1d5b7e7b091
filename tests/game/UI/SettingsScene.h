#pragma once
#include "engine/Math.h"
#include "game/UI/ScreensScene.h"

#include <memory>
#include <string>

namespace Engine {
class Component;
class GameObject;
class Template;
class Transform;
namespace UI {
class Button;
}
} // namespace Engine
namespace Corvane::Tessaroid::UI {
class UIPSettings;
}

namespace SettingsTesting {

// The settings icons' colours the panel is given: a setting that is on, and one that is off.
inline const Engine::Color kOn{1.0f, 1.0f, 1.0f, 1.0f}, kOff{0.4f, 0.4f, 0.45f, 0.6f};

// A UI element at `position` (canvas units from the centre of its parent) of `size`.
Engine::GameObject* Element(const std::string& name, Engine::Transform& parent, Engine::Vector2 position, Engine::Vector2 size);
// The screen position of the middle of a UI element.
Engine::Vector2 CentreOf(const Engine::Component& element);

// The settings panel as its template lays it out: the gear at the top, the fold-out below it with
// the sound, vibration, rate-us and info buttons, each a button with its icon.
class SettingsPanel : public ScreensTesting::ScreensScene {
protected:
    void SetUp() override;

    static std::shared_ptr<Engine::Template> PanelTemplate(bool withSoundButton);
    // As the game's configuration has it: an entity without buttons at start-up, the settings panel
    // after it, so it is created once the UI manager is registered and its buttons are bound.
    void CreatePanel(bool withSoundButton = true);
    void Show();
    void TapOn(Engine::UI::Button* button);

    Corvane::Tessaroid::UI::UIPSettings* Panel = nullptr;
};

} // namespace SettingsTesting
