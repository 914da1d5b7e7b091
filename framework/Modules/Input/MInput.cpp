#include "framework/Modules/Input/MInput.h"

#include "engine/Screen.h"
#include "engine/Time.h"
#include "rx/FrameSources.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Ferrokit::Modules::Input {

using Engine::Vector2;

namespace {

// The joystick distances are authored for a 1080 x 1920 screen and follow the screen's area.
constexpr float kReferenceScreenArea = 1920.0f * 1080.0f;
// Drag events arrive every frame while the finger moves; a gap longer than this means it stopped.
constexpr double kPointerMovementBufferTime = 0.01;

const Vector2 kZero(0, 0);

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
    if (distance < minimum || distance == 0.0f) return kZero;
    const float t = maximum > minimum ? Engine::Math::Clamp01((distance - minimum) / (maximum - minimum)) : 1.0f;
    return offset / distance * t;
}

} // namespace

Async::Task<void> MInput::ManagerInitialization() {
    BindSwipeInput();
    BindHoldInput();
    BindTapInput();
    BindJoystickInput();
    BindPointerMovementInput();
    BindDragDirectionalInput();
    BindOnDragEvents();
    return Async::CompletedTask();
}

void MInput::OnManagerDisable() {
    _absenceOfPointerHorizontalMovementDisposable.Clear();
    _absenceOfPointerVerticalMovementDisposable.Clear();
    _absenceOfPointerMovementDisposable.Clear();
}

void MInput::HandlePointerDown(const Vector2& position, const Vector2& delta) { _pointerDown.Execute({position, delta}); }
void MInput::HandlePointerUp(const Vector2& position, const Vector2& delta) { _pointerUp.Execute({position, delta}); }
void MInput::HandleBeginDrag(const Vector2& position, const Vector2& delta) { _beginDrag.Execute({position, delta}); }
void MInput::HandleDrag(const Vector2& position, const Vector2& delta) { _drag.Execute({position, delta}); }
void MInput::HandleEndDrag(const Vector2& position, const Vector2& delta) { _endDrag.Execute({position, delta}); }

void MInput::ResetHorizontalSwipe() {
    _horizontalSwipesCount = 0;
    _swipeHorizontalDirection = SwipeDirection::None;
    _swipeStartPositionX = _currentPointerPosition.x;
}

void MInput::ResetVerticalSwipe() {
    _verticalSwipesCount = 0;
    _swipeVerticalDirection = SwipeDirection::None;
    _swipeStartPositionY = _currentPointerPosition.y;
}

void MInput::BindSwipeInput() {
    _absenceOfPointerHorizontalMovementDisposable.Clear();
    _absenceOfPointerVerticalMovementDisposable.Clear();
    _previousDragPosition = kZero;

    // Direction tracking runs before the threshold test records the position: a reversal restarts
    // the swipe from the previous event's position, the turning point.
    Listen(_drag, [this](const PointerInput& input) {
        const Vector2& position = input.Position;
        if ((position.x > _previousDragPosition.x && _swipeHorizontalDirection != SwipeDirection::Right) ||
            (position.x < _previousDragPosition.x && _swipeHorizontalDirection != SwipeDirection::Left))
            ResetHorizontalSwipe();
        _swipeHorizontalDirection = input.Delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
        if ((position.y > _previousDragPosition.y && _swipeVerticalDirection != SwipeDirection::Up) ||
            (position.y < _previousDragPosition.y && _swipeVerticalDirection != SwipeDirection::Down))
            ResetVerticalSwipe();
        _swipeVerticalDirection = input.Delta.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
        _previousDragPosition = position;
    });
    LifetimeDisposables.Add(_drag.AsObservable().Delay(_pointerPositionTimeAgoTime).Subscribe([this](const PointerInput& input) {
        _pointerPositionTimeAgo = input.Position;
    }));
    Listen(_drag, [this](const PointerInput& input) { TestSwipeThresholds(input.Position); });
    Listen(_pointerDown, [this](const PointerInput& input) {
        _currentPointerPosition = input.Position;
        _pointerPositionTimeAgo = input.Position;
        _horizontalSwipesCount = 0;
        _verticalSwipesCount = 0;
        _swipeStartPositionX = input.Position.x;
        _swipeStartPositionY = input.Position.y;
        ArmStillnessTest(_absenceOfPointerHorizontalMovementDisposable, true);
        ArmStillnessTest(_absenceOfPointerVerticalMovementDisposable, false);
    });
    Listen(_pointerUp, [this](const PointerInput& input) {
        _currentPointerPosition = input.Position;
        _absenceOfPointerHorizontalMovementDisposable.Clear();
        _absenceOfPointerVerticalMovementDisposable.Clear();
    });
}

void MInput::ArmStillnessTest(Rx::CompositeDisposable& bag, bool horizontal) {
    bag.Clear();
    // Each frame's test runs one look-back time late; until the first drag comes back from the
    // look-back feed, the touch-down position stands in for it.
    bag.Add(Rx::EveryUpdate().Delay(_pointerPositionTimeAgoTime).Subscribe([this, horizontal](int64_t) {
        if (horizontal) {
            if (std::abs(_currentPointerPosition.x - _pointerPositionTimeAgo.x) < _swipeResetDistance) ResetHorizontalSwipe();
        } else {
            if (std::abs(_currentPointerPosition.y - _pointerPositionTimeAgo.y) < _swipeResetDistance) ResetVerticalSwipe();
        }
    }));
}

void MInput::TestSwipeThresholds(const Vector2& position) {
    _currentPointerPosition = position;
    // Float throughout: the thresholds land exactly on whole pixels for the default sensitivities.
    const float width = static_cast<float>(Engine::Screen::Width());

    const float horizontalSensitivity = _horizontalSwipesCount == 0 ? _horizontalSwipeSensitivity : _secondHorizontalSwipeSensitivity;
    const float horizontalThreshold = (1.0f - horizontalSensitivity) * width;
    if (std::abs(position.x - _swipeStartPositionX) >= horizontalThreshold) {
        if (position.x > _swipeStartPositionX)
            OnSwipeRight.Execute();
        else
            OnSwipeLeft.Execute();
        ++_horizontalSwipesCount;
        _swipeStartPositionX = position.x;
    }

    // Vertical thresholds are measured against the width as well; a second sensitivity of 0 asks
    // for a whole screen height instead.
    float verticalThreshold;
    if (_verticalSwipesCount == 0)
        verticalThreshold = (1.0f - _verticalSwipeSensitivity) * width;
    else if (_secondVerticalSwipeSensitivity != 0.0f)
        verticalThreshold = (1.0f - _secondVerticalSwipeSensitivity) * width;
    else
        verticalThreshold = static_cast<float>(Engine::Screen::Height());
    if (std::abs(position.y - _swipeStartPositionY) >= verticalThreshold) {
        if (position.y > _swipeStartPositionY)
            OnSwipeUp.Execute();
        else
            OnSwipeDown.Execute();
        ++_verticalSwipesCount;
        _swipeStartPositionY = position.y;
    }
}

void MInput::BindHoldInput() {
    Listen(_pointerDown, [this](const PointerInput&) {
        OnHoldStarted.Execute();
        IsPressed = true;
        _holdStartTime = Engine::Time::Now();
    });
    Listen(_pointerUp, [this](const PointerInput&) {
        OnHoldReleased.Execute(static_cast<float>(Engine::Time::Now() - _holdStartTime));
        IsPressed = false;
        // The static joystick returns to rest here, not at the end of the drag.
        CurrentStaticJoystickInput = kZero;
    });
}

void MInput::BindTapInput() {
    Listen(_pointerDown, [this](const PointerInput& input) {
        OnTap.Execute();
        OnTapWithPosition.Execute(input.Position);
        if (input.Position.x > static_cast<float>(Engine::Screen::Width() / 2))
            OnRightTap.Execute();
        else
            OnLeftTap.Execute();
    });
}

void MInput::BindJoystickInput() {
    if (!_staticDistancesScaled) {
        const float factor = ScreenAreaFactor();
        _sJoystickMinInputDistanceFromAnchor *= factor;
        ScaleMaximum(_sJoystickMaxInputDistanceFromAnchor, factor);
        _staticDistancesScaled = true;
    }
    _staticJoystickCentre = kZero;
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

void MInput::BindPointerMovementInput() {
    _absenceOfPointerMovementDisposable.Clear();
    Listen(_pointerDown, [this](const PointerInput& input) { _lastPointerPosition = input.Position; });
    Listen(_drag, [this](const PointerInput& input) {
        CurrentPointerMovement = input.Position - _lastPointerPosition;
        _lastPointerPosition = input.Position;
        _absenceOfPointerMovementDisposable.Clear();
        _absenceOfPointerMovementDisposable.Add(
            Rx::Timer(kPointerMovementBufferTime).Subscribe([this](int64_t) { CurrentPointerMovement = kZero; }));
    });
    Listen(_pointerUp, [this](const PointerInput&) { CurrentPointerMovement = kZero; });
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
    _dynamicJoystickCentre = kZero;
    _dynamicJoystickCurrent = kZero;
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
        CurrentDynamicJoystickInput = kZero;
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

void MInput::BindOnDragEvents() {
    Listen(_beginDrag, [this](const PointerInput& input) { OnDragBegin.Execute(input.Position); });
    Listen(_drag, [this](const PointerInput& input) { OnDrag.Execute(input.Position); });
    Listen(_endDrag, [this](const PointerInput& input) { OnDragEnd.Execute(input.Position); });
}

} // namespace Ferrokit::Modules::Input
