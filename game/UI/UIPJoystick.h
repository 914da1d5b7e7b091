#pragma once
#include "async/Task.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"
#include "framework/Modules/Input/UIElementJoystick.h"

namespace Ferrokit::Modules::Input {
class MInput;
} // namespace Ferrokit::Modules::Input

namespace Corvane::Tessaroid::UI {

// The joystick picture of the play screen. It only shows the input manager's joystick (the static
// one, or the dynamic one whose centre follows the finger); the bucket reads its own joystick.
class UIPJoystick : public Ferrokit::Core::UI::UIWindowDependentPanel {
public:
    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;
    void OnShowEnd() override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_joystickElement", &UIPJoystick::_joystickElement),
                          Engine::MakeField("_dynamicVariant", &UIPJoystick::_dynamicVariant)};
    }

private:
    // The input manager speaks screen pixels; the picture is placed in canvas units.
    Engine::Vector2 ToCanvas(const Engine::Vector2& screenPoint) const;
    void BindDynamic();
    void BindStaticPreset();
    void BindStatic();

    Engine::Ref<Ferrokit::Modules::Input::UIElementJoystick> _joystickElement;
    bool _dynamicVariant = false;
    Engine::Ref<Ferrokit::Modules::Input::MInput> _input;
};

} // namespace Corvane::Tessaroid::UI
