#include "framework/Modules/Input/MInput.h"

#include "engine/Screen.h"
#include "rx/FrameSources.h"

#include <glm/geometric.hpp>

// MInput's two virtual joysticks: the static one, centred where the finger goes down or on a
// preset anchor, and the dynamic one, whose centre follows the finger. Kept apart from the taps and
// swipes (MInput.cpp) because every handler a binding subscribes instantiates the reactive
// streams' templates anew, which makes one source holding all bindings slow to compile.
namespace Ferrokit::Modules::Input {

using Engine::Vector2;

namespace {

const Vector2 kAtRest(0, 0);

// The joystick distances are authored for a 1080 x 1920 screen and follow the screen's area.
constexpr float kReferenceScreenArea = 1920.0f * 1080.0f;

// The ratio of the screen's area to the reference area, taken as one factor first so that the
// reference screen, in either orientation, scales by exactly 1.
float ScreenAreaFactor() {
    const float area = static_cast<float>(Engine::Screen::Width() * Engine::Screen::Height());
    return area / kReferenceScreenArea;
}

void ScaleMaximum(float& maximum, float factor) {
    maximum *= factor;
    if (maximum == 0.0f) maximum = 1.0f; // the value's ramp divides by it
}

// Zero inside the dead zone, then growing linearly to length 1 at `maximum`, pointing from the
// centre to the pointer.
Vector2 JoystickValue(const Vector2& centre, const Vector2& pointer, float minimum, float maximum) {
    const Vector2 offset = pointer - centre;
    const float distance = glm::length(offset);
    if (distance < minimum || distance == 0.0f) return kAtRest;
    const float t = maximum > minimum ? Engine::Math::Clamp01((distance - minimum) / (maximum - minimum)) : 1.0f;
    return offset / distance * t;
}

} // namespace

void MInput::BindJoystickInput() {
    if (!_staticDistancesScaled) {
        const float factor = ScreenAreaFactor();
        _sJoystickMinInputDistanceFromAnchor *= factor;
        ScaleMaximum(_sJoystickMaxInputDistanceFromAnchor, factor);
        _staticDistancesScaled = true;
    }
    _staticJoystickCentre = kAtRest;
    StaticJoystickInputActive = false;

    if (_usePresetAnchorPosition) {
        // The anchor's position is compared with pointer positions as it is, in the same units.
        if (_presetAnchor)
            _staticJoystickCentre = _presetAnchor->AnchoredPosition();
        else
            LogError("Preset anchor not stated!");
        StaticJoystickInputStartPoint = _staticJoystickCentre;
        Listen(_pointerDown, [this](const PointerInput& input) {
            SetStaticJoystickValue(input.Position);
            StaticJoystickInputActive = true;
        });
        Listen(_pointerUp, [this](const PointerInput&) { StaticJoystickInputActive = false; });
    } else {
        Listen(_pointerDown, [this](const PointerInput& input) {
            _staticJoystickCentre = input.Position;
            StaticJoystickInputStartPoint = input.Position;
        });
        Listen(_beginDrag, [this](const PointerInput&) { StaticJoystickInputActive = true; });
        Listen(_endDrag, [this](const PointerInput&) { StaticJoystickInputActive = false; });
    }
    Listen(_drag, [this](const PointerInput& input) { SetStaticJoystickValue(input.Position); });
}

void MInput::SetStaticJoystickValue(const Vector2& position) {
    CurrentStaticJoystickInput = JoystickValue(_staticJoystickCentre, position, _sJoystickMinInputDistanceFromAnchor,
                                               _sJoystickMaxInputDistanceFromAnchor);
}

void MInput::BindDragDirectionalInput() {
    if (!_dynamicDistancesScaled) {
        const float factor = ScreenAreaFactor();
        _anchorPointMaxDistance *= factor;
        _anchorPointVelocity *= factor;
        _dJoystickMinInputDistanceFromAnchor *= factor;
        ScaleMaximum(_dJoystickMaxInputDistanceFromAnchor, factor);
        _dynamicDistancesScaled = true;
    }
    _dynamicJoystickCentre = kAtRest;
    _dynamicJoystickCurrent = kAtRest;
    DynamicJoystickInputActive = false;

    Listen(_pointerDown, [this](const PointerInput& input) {
        _dynamicJoystickCentre = input.Position;
        DynamicJoystickInputStartPoint = input.Position;
    });
    Listen(_drag, [this](const PointerInput& input) { SetDynamicJoystickValue(input.Position); });
    if (_useSmoothAnchorMovement) {
        LifetimeDisposables.Add(Rx::EveryUpdate().Subscribe([this](int64_t) {
            if (DynamicJoystickInputActive.Value()) MoveDynamicCentreTowardsPointer();
        }));
    }
    Listen(_beginDrag, [this](const PointerInput&) { DynamicJoystickInputActive = true; });
    Listen(_endDrag, [this](const PointerInput&) {
        CurrentDynamicJoystickInput = kAtRest;
        DynamicJoystickInputActive = false;
    });
}

void MInput::SetDynamicJoystickValue(const Vector2& position) {
    _dynamicJoystickCurrent = position;
    // Without smooth movement the centre jumps to half the allowed distance behind the finger.
    if (!_useSmoothAnchorMovement && glm::distance(_dynamicJoystickCentre, _dynamicJoystickCurrent) > _anchorPointMaxDistance)
        _dynamicJoystickCentre = _dynamicJoystickCurrent + glm::normalize(_dynamicJoystickCentre - _dynamicJoystickCurrent) *
                                                                _anchorPointMaxDistance * 0.5f;
    DynamicJoystickInputStartPoint = _dynamicJoystickCentre;
    CurrentDynamicJoystickInput = JoystickValue(_dynamicJoystickCentre, _dynamicJoystickCurrent, _dJoystickMinInputDistanceFromAnchor,
                                                _dJoystickMaxInputDistanceFromAnchor);
}

// A fixed step per frame, whatever the frame time.
void MInput::MoveDynamicCentreTowardsPointer() {
    if (glm::distance(_dynamicJoystickCentre, _dynamicJoystickCurrent) <= _anchorPointMaxDistance) return;
    _dynamicJoystickCentre -= glm::normalize(_dynamicJoystickCentre - _dynamicJoystickCurrent) * _anchorPointVelocity;
    DynamicJoystickInputStartPoint = _dynamicJoystickCentre;
}

} // namespace Ferrokit::Modules::Input
