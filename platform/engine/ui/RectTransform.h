#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/SerializedField.h"

#include <array>

namespace Engine::UI {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle (0,0 bottom-left, 1,1 top-right); the pivot is a fraction of the element's own rectangle;
// the anchored position moves the pivot away from the anchor reference point; the size delta is how
// much larger the element is than the distance between its anchors. Offsets are the same rectangle
// written as its corners' distances from the anchors.
//
// The scene object's Transform keeps scale and the rest of the hierarchy: an element's local scale
// (x, y) scales its rectangle about its pivot, so scale tweens work on UI as on any object. Rotation
// of UI elements is not modelled.
//
// Canvas units: the root canvas's rectangle has its origin at its bottom-left corner. A screen-space
// canvas maps canvas units to pixels by its scale factor; a world-space canvas maps them through its
// scene object's transform.
class RectTransform final : public Component {
public:
    ~RectTransform() override;
    const Vector2& AnchorMin() const { return _anchorMin; }
    const Vector2& AnchorMax() const { return _anchorMax; }
    const Vector2& Pivot() const { return _pivot; }
    const Vector2& AnchoredPosition() const { return _anchoredPosition; }
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const Vector2& value) { _anchorMin = value; }
    void SetAnchorMax(const Vector2& value) { _anchorMax = value; }
    void SetPivot(const Vector2& value) { _pivot = value; }
    void SetAnchoredPosition(const Vector2& value) { _anchoredPosition = value; }
    void SetSizeDelta(const Vector2& value) { _sizeDelta = value; }
    void SetAnchors(const Vector2& min, const Vector2& max) { _anchorMin = min; _anchorMax = max; }
    // Stretches the element over its whole parent (anchors 0..1, offsets zero).
    void StretchToParent();

    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // The element's rectangle in its own unscaled units, relative to its pivot (x, y: bottom-left).
    Rect GetRect() const;
    Vector2 Size() const { Rect r = GetRect(); return {r.Width, r.Height}; }

    // The rectangle in canvas units after every ancestor's placement and scale.
    Rect CanvasRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For a screen-space canvas
    // world space is screen pixels (z = 0); for a world-space canvas, the scene's world units.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The rectangle in screen pixels of an element under a screen-space canvas (the bounding box of
    // the projected corners under a world-space one).
    Rect ScreenRect() const;

    // The canvas this element belongs to: the nearest canvas at or above it, then its root canvas.
    Canvas* RootCanvas() const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("anchorMin", &RectTransform::_anchorMin), MakeField("anchorMax", &RectTransform::_anchorMax),
                          MakeField("pivot", &RectTransform::_pivot),
                          MakeField("anchoredPosition", &RectTransform::_anchoredPosition),
                          MakeField("sizeDelta", &RectTransform::_sizeDelta)};
    }

private:
    // Parent rectangle in canvas units plus the scale that applies to this element's own units.
    struct Frame {
        Rect ParentRect;
        Vector2 Scale{1, 1};
    };
    Frame ParentFrame() const;
    Rect ParentLocalRect() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
};

} // namespace Engine::UI
