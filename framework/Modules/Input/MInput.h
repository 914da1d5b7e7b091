#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "framework/Modules/Input/SwipeDirection.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"

#include <cstdint>

namespace Ferrokit::Modules::Input {

// The input manager: turns the pointer events of the full-screen input image (passed on by its
// InputImageForwarder) into taps, holds, swipes, pointer movement, drag positions and the values of
// two virtual joysticks. Positions are screen pixels, origin bottom-left. It calls nobody: other
// code subscribes to its outputs.
//
// Every binding listens to the same five event streams; handlers of one event run in the order in
// which the bindings subscribed (swipe, hold, tap, static joystick, pointer movement, dynamic
// joystick, drag events), which the swipe and joystick rules rely on.
class MInput : public Core::ManagersCore::Manager<MInput> {
public:
    // Out of line: making and destroying the many reactive outputs is compiled once, in MInput.cpp,
    // not in every source that adds the component.
    MInput();
    ~MInput() override;

    Rx::ReactiveCommand<> OnTap;
    Rx::ReactiveCommand<Engine::Vector2> OnTapWithPosition;
    Rx::ReactiveCommand<> OnLeftTap;  // x at or left of half the screen width (integer half)
    Rx::ReactiveCommand<> OnRightTap;
    Rx::ReactiveCommand<> OnSwipeUp;
    Rx::ReactiveCommand<> OnSwipeDown;
    Rx::ReactiveCommand<> OnSwipeLeft;
    Rx::ReactiveCommand<> OnSwipeRight;
    Rx::ReactiveCommand<> OnHoldStarted;
    Rx::ReactiveCommand<float> OnHoldReleased; // seconds of game time since the pointer went down
    Rx::ReactiveProperty<bool> IsPressed{false};
    // The movement of the last drag event; zero once drag events stop arriving or the pointer lifts.
    Rx::ReactiveProperty<Engine::Vector2> CurrentPointerMovement{Engine::Vector2(0, 0)};
    Rx::ReactiveProperty<bool> StaticJoystickInputActive{false};
    Rx::ReactiveProperty<Engine::Vector2> StaticJoystickInputStartPoint{Engine::Vector2(0, 0)};
    Rx::ReactiveProperty<Engine::Vector2> CurrentStaticJoystickInput{Engine::Vector2(0, 0)}; // length 0..1
    Rx::ReactiveProperty<bool> DynamicJoystickInputActive{false};
    Rx::ReactiveProperty<Engine::Vector2> DynamicJoystickInputStartPoint{Engine::Vector2(0, 0)};
    Rx::ReactiveProperty<Engine::Vector2> CurrentDynamicJoystickInput{Engine::Vector2(0, 0)}; // length 0..1
    Rx::ReactiveCommand<Engine::Vector2> OnDragBegin;
    Rx::ReactiveCommand<Engine::Vector2> OnDrag;
    Rx::ReactiveCommand<Engine::Vector2> OnDragEnd;

    // The joystick panel draws the static joystick at the preset anchor when this is on.
    bool StaticJoystickUsePresetAnchorPosition() const { return _usePresetAnchorPosition; }

    // Restart swipe detection on one axis from where the pointer is now.
    void ResetHorizontalSwipe();
    void ResetVerticalSwipe();

    // The input image's pointer events: the pointer position and its movement since the previous
    // event of that pointer. Ignored until the manager has bound its inputs.
    void HandlePointerDown(const Engine::Vector2& position, const Engine::Vector2& delta);
    void HandlePointerUp(const Engine::Vector2& position, const Engine::Vector2& delta);
    void HandleBeginDrag(const Engine::Vector2& position, const Engine::Vector2& delta);
    void HandleDrag(const Engine::Vector2& position, const Engine::Vector2& delta);
    void HandleEndDrag(const Engine::Vector2& position, const Engine::Vector2& delta);

    static constexpr auto SerializedFields() {
        return std::tuple{
            Engine::MakeField("_dJoystickMinInputDistanceFromAnchor", &MInput::_dJoystickMinInputDistanceFromAnchor),
            Engine::MakeField("_dJoystickMaxInputDistanceFromAnchor", &MInput::_dJoystickMaxInputDistanceFromAnchor),
            Engine::MakeField("_anchorPointMaxDistance", &MInput::_anchorPointMaxDistance),
            Engine::MakeField("_useSmoothAnchorMovement", &MInput::_useSmoothAnchorMovement),
            Engine::MakeField("_anchorPointVelocity", &MInput::_anchorPointVelocity),
            Engine::MakeField("_sJoystickMinInputDistanceFromAnchor", &MInput::_sJoystickMinInputDistanceFromAnchor),
            Engine::MakeField("_sJoystickMaxInputDistanceFromAnchor", &MInput::_sJoystickMaxInputDistanceFromAnchor),
            Engine::MakeField("_usePresetAnchorPosition", &MInput::_usePresetAnchorPosition),
            Engine::MakeField("_presetAnchor", &MInput::_presetAnchor),
            Engine::MakeField("_horizontalSwipeSensitivity", &MInput::_horizontalSwipeSensitivity),
            Engine::MakeField("_verticalSwipeSensitivity", &MInput::_verticalSwipeSensitivity),
            Engine::MakeField("_secondHorizontalSwipeSensitivity", &MInput::_secondHorizontalSwipeSensitivity),
            Engine::MakeField("_secondVerticalSwipeSensitivity", &MInput::_secondVerticalSwipeSensitivity),
            Engine::MakeField("_swipeResetDistance", &MInput::_swipeResetDistance),
            Engine::MakeField("_pointerPositionTimeAgoTime", &MInput::_pointerPositionTimeAgoTime)};
    }

protected:
    // Binds every input at once; completes at once.
    Async::Task<void> ManagerInitialization() override;
    // Drops the pending stillness tests and the pointer-movement timer.
    void OnManagerDisable() override;

private:
    struct PointerInput {
        Engine::Vector2 Position;
        Engine::Vector2 Delta;
    };

    void BindSwipeInput();
    void BindHoldInput();
    void BindTapInput();
    void BindJoystickInput();
    void BindPointerMovementInput();
    void BindDragDirectionalInput();
    void BindOnDragEvents();

    // Subscribes `handler` to one event stream for the manager's enabled lifetime.
    template <class Handler> void Listen(Rx::ReactiveCommand<PointerInput>& stream, Handler handler) {
        LifetimeDisposables.Add(stream.Subscribe(std::move(handler)));
    }
    void TestSwipeThresholds(const Engine::Vector2& position);
    // Arms the per-frame stillness test of one axis, starting one look-back time from now.
    void ArmStillnessTest(Rx::CompositeDisposable& bag, bool horizontal);
    void SetStaticJoystickValue(const Engine::Vector2& position);
    void SetDynamicJoystickValue(const Engine::Vector2& position);
    void MoveDynamicCentreTowardsPointer();

    // Settings (authored for a 1080 x 1920 screen; the joystick distances are rescaled at binding).
    float _dJoystickMinInputDistanceFromAnchor = 10.0f;
    float _dJoystickMaxInputDistanceFromAnchor = 150.0f;
    float _anchorPointMaxDistance = 180.0f;
    bool _useSmoothAnchorMovement = true;
    float _anchorPointVelocity = 7.0f; // pixels per frame
    float _sJoystickMinInputDistanceFromAnchor = 10.0f;
    float _sJoystickMaxInputDistanceFromAnchor = 150.0f;
    bool _usePresetAnchorPosition = false;
    Engine::Ref<Engine::UI::RectTransform> _presetAnchor;
    float _horizontalSwipeSensitivity = 0.7f;
    float _verticalSwipeSensitivity = 0.7f;
    float _secondHorizontalSwipeSensitivity = 0.55f;
    float _secondVerticalSwipeSensitivity = 0.55f; // 0: a further vertical swipe needs the screen height
    float _swipeResetDistance = 100.0f;              // pixels, not rescaled
    float _pointerPositionTimeAgoTime = 0.5f;        // seconds

    // The event streams the bindings listen to.
    Rx::ReactiveCommand<PointerInput> _pointerDown;
    Rx::ReactiveCommand<PointerInput> _pointerUp;
    Rx::ReactiveCommand<PointerInput> _beginDrag;
    Rx::ReactiveCommand<PointerInput> _drag;
    Rx::ReactiveCommand<PointerInput> _endDrag;

    // Rescaling overwrites the settings, so each joystick rescales only at its first binding: a
    // manager enabled again must not shrink its distances a second time.
    bool _staticDistancesScaled = false;
    bool _dynamicDistancesScaled = false;

    // Swipes
    int32_t _horizontalSwipesCount = 0;
    int32_t _verticalSwipesCount = 0;
    float _swipeStartPositionX = 0.0f;
    float _swipeStartPositionY = 0.0f;
    SwipeDirection _swipeHorizontalDirection = SwipeDirection::None;
    SwipeDirection _swipeVerticalDirection = SwipeDirection::None;
    Engine::Vector2 _previousDragPosition{0, 0}; // kept across touches
    Engine::Vector2 _pointerPositionTimeAgo{0, 0}; // the drag position of one look-back time ago
    Engine::Vector2 _currentPointerPosition{0, 0};
    Rx::CompositeDisposable _absenceOfPointerHorizontalMovementDisposable;
    Rx::CompositeDisposable _absenceOfPointerVerticalMovementDisposable;
    Rx::CompositeDisposable _absenceOfPointerMovementDisposable;

    // Hold
    double _holdStartTime = 0.0;

    // Pointer movement
    Engine::Vector2 _lastPointerPosition{0, 0};

    // Static joystick
    Engine::Vector2 _staticJoystickCentre{0, 0};

    // Dynamic joystick
    Engine::Vector2 _dynamicJoystickCentre{0, 0};
    Engine::Vector2 _dynamicJoystickCurrent{0, 0};
};

} // namespace Ferrokit::Modules::Input
