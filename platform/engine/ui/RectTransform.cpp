/*
 * Works out where a UI element lies from its anchors, pivot, anchored position and size delta.
 * Nothing is cached: each query walks up the transform parents again, so a changed field shows in
 * the next call. A rectangle is placed in its parent's rectangle, recursively, until a root canvas
 * supplies its own size and ends the chain. World corners are made from that canvas rectangle, and
 * the screen rectangle from the corners.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Ancestors without a RectTransform are stepped over, so a plain grouping object does not break
// the chain; its scale is not counted either.
RectTransform* ParentRectTransform(const Transform& transform) {
    for (Transform* parent = transform.Parent(); parent; parent = parent->Parent())
        if (auto* rect = parent->GetGameObject().GetComponent<RectTransform>()) return rect;
    return nullptr;
}

// A root canvas's rectangle is not placed in a parent: a screen-space canvas covers the screen, a
// world-space canvas is as large as its size delta says.
bool IsCanvasRoot(const RectTransform& rect) {
    Canvas* canvas = rect.GetGameObject().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

// Call only after IsCanvasRoot said yes, because the canvas pointer is used unchecked.
Vector2 RootCanvasSize(const RectTransform& rect) {
    Canvas* canvas = rect.GetGameObject().GetComponent<Canvas>();
    if (canvas->GetRenderMode() == RenderMode::WorldSpace) return rect.SizeDelta();
    // A factor of zero or less counts as 1, which avoids a division by zero. A 1920 x 1080 screen
    // with factor 2 gives 960 x 540 canvas units.
    const float factor = canvas->ScaleFactor();
    return Screen::Size() / (factor > 0.0f ? factor : 1.0f);
}

Vector2 OwnScale(const RectTransform& rect) {
    const Vector3& scale = rect.GetTransform().LocalScale();
    return {scale.x, scale.y};
}

} // namespace

RectTransform::~RectTransform() = default;

void RectTransform::StretchToParent() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
}

// With anchored position 10, size delta 100 and pivot 0.5 on an axis, the offsets are 10 - 50 =
// -40 and 10 + 50 = 60.
Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
Vector2 RectTransform::OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2(1, 1) - _pivot); }

// Moves one corner and keeps the other: the position change of offset * (1 - pivot) cancels what
// the smaller size delta takes from OffsetMax.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vector2(1, 1) - _pivot);
}

// The mirror case: adding offset * pivot to the position leaves OffsetMin where it was.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
}

Rect RectTransform::ParentLocalRect() const {
    if (RectTransform* parent = ParentRectTransform(GetTransform())) return parent->GetRect();
    return Rect{};
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    if (IsCanvasRoot(*this)) {
        size = RootCanvasSize(*this);
    } else {
        const Rect parent = ParentLocalRect();
        // A parent 800 wide, anchors 0.25 and 0.75 and a size delta of -20 give 800 * 0.5 - 20 =
        // 380.
        size = Vector2(parent.Width, parent.Height) * (_anchorMax - _anchorMin) + _sizeDelta;
    }
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

RectTransform::Frame RectTransform::ParentFrame() const {
    Frame frame;
    RectTransform* parent = ParentRectTransform(GetTransform());
    if (!parent) return frame;
    // This rectangle already contains the ancestors' scales; Scale is only for values still in the
    // element's own units, its position and size delta.
    frame.ParentRect = parent->CanvasRect();
    // Units of the parent's own coordinates in canvas units: the product of the local scales from the
    // parent up to (not including) the root canvas.
    for (RectTransform* walk = parent; walk && !IsCanvasRoot(*walk); walk = ParentRectTransform(walk->GetTransform()))
        frame.Scale *= OwnScale(*walk);
    return frame;
}

Rect RectTransform::CanvasRect() const {
    if (IsCanvasRoot(*this)) {
        const Vector2 size = RootCanvasSize(*this);
        return Rect{0, 0, size.x, size.y};
    }
    const Frame frame = ParentFrame();
    const Vector2 parentMin(frame.ParentRect.X, frame.ParentRect.Y);
    const Vector2 parentSize(frame.ParentRect.Width, frame.ParentRect.Height);
    const Vector2 anchorLow = parentMin + parentSize * _anchorMin;
    const Vector2 anchorHigh = parentMin + parentSize * _anchorMax;
    // Continuing the 800-wide parent at 0: the anchors lie at 200 and 600, so pivot 0.5 and
    // position 10 put the pivot at 410. The element's own scale enters only the size, so the pivot
    // stays put: scale 1 spans 220 to 600, scale 0.5 spans 315 to 505.
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition * frame.Scale;
    const Vector2 size = ((anchorHigh - anchorLow) + _sizeDelta * frame.Scale) * OwnScale(*this);
    return Rect{pivotPoint.x - _pivot.x * size.x, pivotPoint.y - _pivot.y * size.y, size.x, size.y};
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas; the last one found is the topmost.
    for (const Transform* walk = &GetTransform(); walk; walk = walk->Parent())
        if (Canvas* canvas = walk->GetGameObject().GetComponent<Canvas>()) found = canvas;
    return found;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = CanvasRect();
    const Vector2 points[4] = {{r.X, r.Y}, {r.X, r.Y + r.Height}, {r.X + r.Width, r.Y + r.Height}, {r.X + r.Width, r.Y}};
    std::array<Vector3, 4> corners{};
    Canvas* canvas = RootCanvas();
    if (canvas && canvas->GetRenderMode() == RenderMode::WorldSpace) {
        RectTransform& root = canvas->Rect();
        const Vector2 size = root.SizeDelta();
        // Canvas units start at the bottom-left corner while the scene object sits at the pivot,
        // so the points are shifted before they are transformed.
        const Vector2 origin = size * root.Pivot();
        const Transform& placement = canvas->GetTransform();
        for (int i = 0; i < 4; ++i) corners[i] = placement.TransformPoint(Vector3(points[i] - origin, 0.0f));
        return corners;
    }
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(points[i] * factor, 0.0f);
    return corners;
}

Rect RectTransform::ScreenRect() const {
    std::array<Vector3, 4> corners = GetWorldCorners();
    Canvas* canvas = RootCanvas();
    if (canvas && canvas->GetRenderMode() == RenderMode::WorldSpace) {
        Camera* camera = canvas->WorldCamera();
        if (!camera) return Rect{};
        for (Vector3& corner : corners) {
            const Vector3 screen = camera->WorldToScreenPoint(corner, Screen::Size());
            // One such corner empties the whole rectangle.
            if (screen.z <= 0.0f) return Rect{}; // behind the camera: nothing on screen to hit
            corner = screen;
        }
    }
    // The smallest and largest values are searched because projection or a negative scale can
    // change which corner lies lowest or leftmost.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

} // namespace Engine::UI
