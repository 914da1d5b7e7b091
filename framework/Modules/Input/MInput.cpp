/*
 * Turns raw pointer events into taps, holds, swipes and movement values. The Handle methods push
 * each event into a stream, and the handlers bound during initialization update the state and
 * publish the results. Swipes carry the most state: drags are measured from a start position on
 * each axis, while a per-frame test moves that start along whenever the pointer has travelled too
 * little within the look-back time. A swipe therefore needs speed as well as distance.
 */
#include "framework/Modules/Input/MInput.h"

#include "engine/Screen.h"
#include "engine/Time.h"
#include "rx/FrameSources.h"

#include <cmath>

namespace Ferrokit::Modules::Input {

using Engine::Vector2;

namespace {

// Drag events arrive every frame while the finger moves; a gap longer than this means it stopped.
constexpr double kPointerMovementBufferTime = 0.01;

const Vector2 kZero(0, 0);

} // namespace

MInput::MInput() = default;
MInput::~MInput() = default;

Async::Task<void> MInput::ManagerInitialization() {
    // Order matters: hold is bound before the static joystick, so with a preset anchor a release
    // zeroes the joystick's value before its active flag drops.
    BindSwipeInput();
    BindHoldInput();
    BindTapInput();
    BindJoystickInput();
    BindPointerMovementInput();
    BindDragDirectionalInput();
    BindOnDragEvents();
    return Async::CompletedTask();
}

// These bags are filled and emptied per touch and are not part of LifetimeDisposables. Without
// this, disabling the manager in mid-touch would leave the stillness tests running with no release
// handler to stop them.
void MInput::OnManagerDisable() {
    _absenceOfPointerHorizontalMovementDisposable.Clear();
    _absenceOfPointerVerticalMovementDisposable.Clear();
    _absenceOfPointerMovementDisposable.Clear();
}

// The delta is read by swipe direction tracking alone; the other bindings work from positions.
void MInput::HandlePointerDown(const Vector2& position, const Vector2& delta) { _pointerDown.Execute({position, delta}); }
void MInput::HandlePointerUp(const Vector2& position, const Vector2& delta) { _pointerUp.Execute({position, delta}); }
void MInput::HandleBeginDrag(const Vector2& position, const Vector2& delta) { _beginDrag.Execute({position, delta}); }
void MInput::HandleDrag(const Vector2& position, const Vector2& delta) { _drag.Execute({position, delta}); }
void MInput::HandleEndDrag(const Vector2& position, const Vector2& delta) { _endDrag.Execute({position, delta}); }

// A count of zero brings back the first swipe's sensitivity. Clearing the direction makes the next
// drag along x restart once more, from this same position.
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
    // Replays each drag position one look-back time late, which gives the stillness tests a past
    // position without keeping a history.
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
    // Thresholds are not tested on release, so movement that arrives only with this event fires no
    // swipe.
    Listen(_pointerUp, [this](const PointerInput& input) {
        _currentPointerPosition = input.Position;
        _absenceOfPointerHorizontalMovementDisposable.Clear();
        _absenceOfPointerVerticalMovementDisposable.Clear();
    });
}

// Clearing first keeps a single test per axis when a new touch arrives. With the defaults, an axis
// that moved less than 100 pixels in half a second restarts, so a slow drag never adds up to a
// swipe.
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

    // With the defaults on a 1080 pixel wide screen, the first swipe needs 0.3 * 1080 = 324 pixels
    // and a further one 0.45 * 1080 = 486. A touch at x = 100 thus fires at 424 and again at 910,
    // if nothing resets it between. A sensitivity of 1 would make every drag a swipe.
    const float horizontalSensitivity = _horizontalSwipesCount == 0 ? _horizontalSwipeSensitivity : _secondHorizontalSwipeSensitivity;
    const float horizontalThreshold = (1.0f - horizontalSensitivity) * width;
    if (std::abs(position.x - _swipeStartPositionX) >= horizontalThreshold) {
        if (position.x > _swipeStartPositionX)
            OnSwipeRight.Execute();
        else
            OnSwipeLeft.Execute();
        ++_horizontalSwipesCount;
        // The next swipe is measured from where this one fired, so overshoot is not carried over,
        // and one long jump counts once.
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

// There is no minimum duration: a quick tap also produces a start and a release. Both commands run
// before IsPressed changes, so their subscribers still see the old value.
void MInput::BindHoldInput() {
    Listen(_pointerDown, [this](const PointerInput&) {
        OnHoldStarted.Execute();
        IsPressed = true;
        _holdStartTime = Engine::Time::Now();
    });
    Listen(_pointerUp, [this](const PointerInput&) {
        // Subtracted in double and narrowed afterwards, so a large clock value does not blur a
        // short hold.
        OnHoldReleased.Execute(static_cast<float>(Engine::Time::Now() - _holdStartTime));
        IsPressed = false;
        // The static joystick returns to rest here, not at the end of the drag.
        CurrentStaticJoystickInput = kZero;
    });
}

// Taps fire on touch-down, so a touch that later becomes a swipe or hold has already reported a
// tap.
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

void MInput::BindPointerMovementInput() {
    _absenceOfPointerMovementDisposable.Clear();
    Listen(_pointerDown, [this](const PointerInput& input) { _lastPointerPosition = input.Position; });
    Listen(_drag, [this](const PointerInput& input) {
        // Measured from the previous event's position, or from the touch-down for the first drag:
        // 100 to 130 gives 30.
        CurrentPointerMovement = input.Position - _lastPointerPosition;
        _lastPointerPosition = input.Position;
        // Cancels the previous drag's timer, which would otherwise zero the movement just
        // published.
        _absenceOfPointerMovementDisposable.Clear();
        _absenceOfPointerMovementDisposable.Add(
            Rx::Timer(kPointerMovementBufferTime).Subscribe([this](int64_t) { CurrentPointerMovement = kZero; }));
    });
    // A timer still pending here only writes zero again.
    Listen(_pointerUp, [this](const PointerInput&) { CurrentPointerMovement = kZero; });
}

// Bound last, so subscribers to these commands find swipes, pointer movement and joystick values
// already updated for the same event.
void MInput::BindOnDragEvents() {
    Listen(_beginDrag, [this](const PointerInput& input) { OnDragBegin.Execute(input.Position); });
    Listen(_drag, [this](const PointerInput& input) { OnDrag.Execute(input.Position); });
    Listen(_endDrag, [this](const PointerInput& input) { OnDragEnd.Execute(input.Position); });
}

} // namespace Ferrokit::Modules::Input
