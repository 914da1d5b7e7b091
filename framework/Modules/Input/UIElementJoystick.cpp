/*
 * Drives a joystick picture made of separately assigned parts: one object is switched on and off,
 * one transform places the whole, and the handle moves within a zone. Enabling the behaviour hides
 * the picture, so it stays out of sight until ShowJoystick is called.
 */
#include "framework/Modules/Input/UIElementJoystick.h"

namespace Ferrokit::Modules::Input {

// A missing picture part is reported once here; the operations then leave that part alone.
void UIElementJoystick::Awake() {
    if (!_joystickObject) LogError("Joystick object not stated!");
    if (!_wholeJoystickRT) LogError("Whole joystick RectTransform not stated!");
    if (!_joystickHandleRT) LogError("Joystick handle RectTransform not stated!");
    if (!_handleZone) LogError("Handle zone not stated!");
}

void UIElementJoystick::OnEnable() { HideJoystick(); }

void UIElementJoystick::ShowJoystick(const Engine::Vector2& position) {
    if (_joystickObject) _joystickObject->SetActive(true);
    SetPosition(position);
}

void UIElementJoystick::HideJoystick() {
    if (_joystickObject) _joystickObject->SetActive(false);
}

void UIElementJoystick::SetPosition(const Engine::Vector2& position) {
    if (_wholeJoystickRT) _wholeJoystickRT->SetAnchoredPosition(position);
}

void UIElementJoystick::SetHandle(const Engine::Vector2& normalizedOffset) {
    if (!_joystickHandleRT || !_handleZone) return;
    // Height scales both axes: a zone 200 high gives 100 of travel, so (0.6, 0.8) lands at (60,
    // 80). Longer offsets are not clamped here.
    const float halfTravel = _handleZone->GetRect().Height * 0.5f;
    _joystickHandleRT->SetAnchoredPosition(normalizedOffset * halfTravel);
}

} // namespace Ferrokit::Modules::Input
