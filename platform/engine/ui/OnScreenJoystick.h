#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine::UI {

// An on-screen joystick that reads its own pointer events: where the pointer goes down becomes the
// centre, and dragging away from it deflects the stick up to `_radius` pixels. It offers a direction
// of length at most 1 (x: left/right, y: forward/back), zero when untouched. On desktop the arrow keys
// and WASD steer it as well, taking over while any of them is held. The event system feeds it the
// pointer events of the raycast target on its object (its touch area).
class OnScreenJoystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Vector2 Direction() const { return _direction; }
    bool IsPressed() const { return _pressed; }
    const Vector2& Centre() const { return _centre; }
    float Radius() const { return _radius; }

    // Pointer events in screen pixels (origin bottom-left).
    void OnPointerDown(const Vector2& position);
    void OnDrag(const Vector2& position);
    void OnPointerUp();

    void OnPointerDown(PointerEventData& eventData) override { OnPointerDown(eventData.Position); }
    void OnDrag(PointerEventData& eventData) override { OnDrag(eventData.Position); }
    void OnPointerUp(PointerEventData&) override { OnPointerUp(); }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("_radius", &OnScreenJoystick::_radius), MakeField("_deadZone", &OnScreenJoystick::_deadZone)};
    }

protected:
    void Update() override;
    void OnDisable() override { OnPointerUp(); }

private:
    void SetFromPointer(const Vector2& position);

    float _radius = 150.0f;
    float _deadZone = 0.0f; // fraction of the radius below which the stick reads zero
    bool _pressed = false;
    Vector2 _centre{0, 0};
    Vector2 _pointerDirection{0, 0};
    Vector2 _direction{0, 0};
};

} // namespace Engine::UI
