#pragma once
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Ferrokit::Core::Extensions {

// Rectangle tests on UI elements in world space (screen pixels under a screen-space canvas). The
// corners are those of RectTransform::GetWorldCorners: 0 bottom-left, 2 top-right.
class RectTransformExtension {
public:
    RectTransformExtension() = delete;

    // Whether the two elements overlap, each taken as the rectangle at its bottom-left world corner
    // with its own unscaled width and height. Touching edges do not count.
    static bool CheckOverlap(const Engine::UI::RectTransform& source, const Engine::UI::RectTransform& target);
    // Whether a 1 x 1 rectangle at the world position of `source` (its pivot) overlaps `target`,
    // taken as in CheckOverlap.
    static bool CheckCenterOverlap(const Engine::UI::RectTransform& source, const Engine::UI::RectTransform& target);
    // The world rectangle from corner 0 to corner 2, its size multiplied by `scale`.
    static Engine::Rect GetWorldRect(const Engine::UI::RectTransform& rt, const Engine::Vector2& scale);
};

} // namespace Ferrokit::Core::Extensions
