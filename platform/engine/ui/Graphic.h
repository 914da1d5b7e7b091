#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

namespace Engine::UI {

class RectTransform;

// Something drawn on a canvas over its rectangle. A graphic with `RaycastTarget` on catches pointer
// events over its rectangle (and hides everything drawn beneath it from them).
class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The element's rectangle transform; graphics add one when their object has none.
    RectTransform& Rect();
    // Takes pointer events at this moment: enabled, active, a raycast target, under a canvas, and no
    // canvas group above it stops raycasts.
    bool IsRaycastable() const;
    // Colour alpha times the canvas groups' alpha.
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
    void Awake() override;

    Color _color = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine::UI
