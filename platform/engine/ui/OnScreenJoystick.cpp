/*
 * Turns pointer drags and held keys into one direction. Pointer events store their result apart
 * from the published direction, and each Update picks between that and the keys.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

namespace Engine::UI {

void OnScreenJoystick::OnPointerDown(const Vector2& position) {
    _pressed = true;
    _centre = position;
    _pointerDirection = {0, 0};
    _direction = {0, 0};
}

void OnScreenJoystick::OnDrag(const Vector2& position) {
    if (_pressed) SetFromPointer(position);
}

void OnScreenJoystick::OnPointerUp() {
    _pressed = false;
    _pointerDirection = {0, 0};
    _direction = {0, 0};
}

void OnScreenJoystick::SetFromPointer(const Vector2& position) {
    // A radius of zero or less would break the division, so 1 stands in for it.
    Vector2 offset = (position - _centre) / (_radius > 0.0f ? _radius : 1.0f);
    float length = glm::length(offset);
    // With radius 150 and no dead zone, a 75 pixel drag reads 0.5, and 300 pixels is cut from 2 to
    // 1.
    if (length <= _deadZone) offset = {0, 0};
    else if (length > 1.0f) offset /= length;
    _pointerDirection = offset;
    _direction = offset;
}

void OnScreenJoystick::Update() {
    Vector2 keys{0, 0};
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) keys.x -= 1.0f;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) keys.x += 1.0f;
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) keys.y += 1.0f;
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) keys.y -= 1.0f;
    // Opposite keys cancel to zero, which cannot be normalized, so the pointer's direction applies
    // then too.
    if (keys.x != 0.0f || keys.y != 0.0f) _direction = glm::normalize(keys);
    else _direction = _pointerDirection;
}

} // namespace Engine::UI
