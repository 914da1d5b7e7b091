/*
 * Places children in two passes: the first measures the whole line, the second walks a cursor
 * along it and positions each child by its centre.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LayoutGroup::Arrange() {
    Transform& transform = GetTransform();
    const bool horizontal = _direction == LayoutDirection::Horizontal;
    float total = 0.0f;
    int placed = 0;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        auto* rect = child.GetComponent<RectTransform>();
        // The second pass must skip the same children, or the measured total no longer matches
        // what is placed.
        if (!child.ActiveSelf() || !rect) continue;
        const Vector3& scale = child.GetTransform().LocalScale();
        total += horizontal ? rect->SizeDelta().x * scale.x : rect->SizeDelta().y * scale.y;
        ++placed;
    }
    if (placed == 0) return;
    // Gaps lie only between children. Widths 100 and 50 with spacing 10 total 160, so the cursor
    // starts at -80 and the centres land at -30 and 55.
    total += _spacing * static_cast<float>(placed - 1);

    // Along the line from its start: left for a row, top for a column.
    float cursor = -total * 0.5f;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        auto* rect = child.GetComponent<RectTransform>();
        if (!child.ActiveSelf() || !rect) continue;
        const Vector3& scale = child.GetTransform().LocalScale();
        const float extent = horizontal ? rect->SizeDelta().x * scale.x : rect->SizeDelta().y * scale.y;
        // Anchors and pivot go to the middle because the positions below are offsets from this
        // element's centre.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        const float centre = cursor + extent * 0.5f;
        // Negated for a column, since y points up while the cursor runs downwards.
        rect->SetAnchoredPosition(horizontal ? Vector2(centre, 0.0f) : Vector2(0.0f, -centre));
        cursor += extent + _spacing;
    }
}

} // namespace Engine::UI
