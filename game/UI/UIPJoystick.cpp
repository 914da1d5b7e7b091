/*
 * Mirrors the input manager's joystick on screen while the panel is shown. OnCreation resolves the
 * manager, OnShowBegin hides the picture, and OnShowEnd picks one of three bindings: dynamic,
 * static at a preset place, or static at the point of the press. Their subscriptions go into the
 * showtime bag, and the positions they use pass through ToCanvas.
 */
#include "game/UI/UIPJoystick.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Input/MInput.h"
#include "framework/Modules/Input/UIElementJoystick.h"
#include "rx/FrameSources.h"

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Modules::Input::MInput;

Async::Task<void> UIPJoystick::OnCreation() { _input = co_await Managers::ResolveAsync<MInput>(); }

// Divides by the root canvas's scale factor: at factor 2 the pixel (300, 500) becomes (150, 250).
// No canvas counts as factor 1, and a factor of zero or less returns the point unchanged, which
// avoids a division by zero.
Engine::Vector2 UIPJoystick::ToCanvas(const Engine::Vector2& screenPoint) const {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    Engine::UI::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    return factor > 0.0f ? screenPoint / factor : screenPoint;
}

void UIPJoystick::OnShowBegin() {
    if (auto* joystick = _joystickElement.Get()) joystick->HideJoystick();
}

void UIPJoystick::OnShowEnd() {
    // The Bind methods use both references without a check of their own, so they rely on this one.
    if (!_input || !_joystickElement) return;
    // The dynamic flag wins; the preset setting is asked for only when the flag is off.
    if (_dynamicVariant) BindDynamic();
    else if (_input->StaticJoystickUsePresetAnchorPosition()) BindStaticPreset();
    else BindStatic();
}

void UIPJoystick::BindDynamic() {
    _joystickElement->HideJoystick();
    ShowtimeDisposables().Add(_input->DynamicJoystickInputActive.Subscribe([this](bool active) {
        if (active) _joystickElement->ShowJoystick(ToCanvas(_input->DynamicJoystickInputStartPoint.Value()));
        else _joystickElement->HideJoystick();
    }));
    ShowtimeDisposables().Add(_input->CurrentDynamicJoystickInput.Subscribe([this](Engine::Vector2 value) {
        _joystickElement->SetHandle(value);
    }));
    // The centre follows the finger, so the picture moves with it every frame.
    ShowtimeDisposables().Add(Rx::EveryUpdate().Subscribe([this](int64_t) {
        if (auto* joystick = _joystickElement.Get()) joystick->SetPosition(ToCanvas(_input->DynamicJoystickInputStartPoint.Value()));
    }));
}

// The start point is read once here, so the picture stays where it was placed at this show.
void UIPJoystick::BindStaticPreset() {
    _joystickElement->ShowJoystick(ToCanvas(_input->StaticJoystickInputStartPoint.Value()));
    ShowtimeDisposables().Add(_input->CurrentStaticJoystickInput.Subscribe([this](Engine::Vector2 value) {
        _joystickElement->SetHandle(value);
    }));
    ShowtimeDisposables().Add(_input->StaticJoystickInputActive.Subscribe([this](bool active) {
        // Letting go resets the handle but leaves the picture visible, unlike in the other two
        // variants.
        if (!active) _joystickElement->SetHandle(Engine::Vector2(0.0f));
    }));
}

// The picture appears at the start point read when the press begins and is not moved again until
// the next one.
void UIPJoystick::BindStatic() {
    _joystickElement->HideJoystick();
    ShowtimeDisposables().Add(_input->StaticJoystickInputActive.Subscribe([this](bool active) {
        if (active) _joystickElement->ShowJoystick(ToCanvas(_input->StaticJoystickInputStartPoint.Value()));
        else _joystickElement->HideJoystick();
    }));
    ShowtimeDisposables().Add(_input->CurrentStaticJoystickInput.Subscribe([this](Engine::Vector2 value) {
        _joystickElement->SetHandle(value);
    }));
}

} // namespace Corvane::Tessaroid::UI
