#include "framework/Core/Extensions/RectTransformExtension.h"

namespace Ferrokit::Core::Extensions {
namespace {

// Strict: rectangles that only share an edge do not overlap.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    return a.X < b.X + b.Width && a.X + a.Width > b.X && a.Y < b.Y + b.Height && a.Y + a.Height > b.Y;
}

// Only the origin is in world space; the size stays in the element's own unscaled units, so the
// canvas scale and the ancestors' scales do not enter it.
Engine::Rect CornerRect(const Engine::UI::RectTransform& rt) {
    const Engine::Vector3 corner = rt.GetWorldCorners()[0];
    const Engine::Rect local = rt.GetRect();
    return Engine::Rect{corner.x, corner.y, local.Width, local.Height};
}

} // namespace

bool RectTransformExtension::CheckOverlap(const Engine::UI::RectTransform& source, const Engine::UI::RectTransform& target) {
    return Overlaps(CornerRect(source), CornerRect(target));
}

bool RectTransformExtension::CheckCenterOverlap(const Engine::UI::RectTransform& source,
                                                const Engine::UI::RectTransform& target) {
    // An element's world position is its pivot: the transform does not carry the rectangle layout.
    const auto corners = source.GetWorldCorners();
    const Engine::Vector3 span = corners[2] - corners[0];
    const Engine::Vector2 position(corners[0].x + span.x * source.Pivot().x, corners[0].y + span.y * source.Pivot().y);
    return Overlaps(Engine::Rect{position.x, position.y, 1.0f, 1.0f}, CornerRect(target));
}

Engine::Rect RectTransformExtension::GetWorldRect(const Engine::UI::RectTransform& rt, const Engine::Vector2& scale) {
    const auto corners = rt.GetWorldCorners();
    return Engine::Rect{corners[0].x, corners[0].y, scale.x * (corners[2].x - corners[0].x),
                        scale.y * (corners[2].y - corners[0].y)};
}

} // namespace Ferrokit::Core::Extensions
