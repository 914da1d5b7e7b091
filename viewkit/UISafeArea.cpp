/*
 * Fits an element to the screen's safe area by turning a pixel rectangle into anchors. Awake does
 * this once with the current area, and ApplySafeArea can be called again with another rectangle.
 */
#include "viewkit/UISafeArea.h"

#include "engine/GameObject.h"

namespace Corvane::FrameworkUI {

void UISafeArea::Awake() {
    _panel = GetComponent<Engine::UI::RectTransform>();
    if (!_panel) {
        LogError("Cannot apply safe area - no RectTransform found.");
        // Removes the whole object, not just this component; the return keeps the rest of Awake
        // from running on it.
        Engine::Object::Destroy(&GetGameObject());
        return;
    }
    _safeAreaRect = Engine::Screen::SafeArea();
    ApplySafeArea(_safeAreaRect);
}

// Does not store `rect`, so SafeAreaRect() goes on returning the area read in Awake.
void UISafeArea::ApplySafeArea(const Engine::Rect& rect) {
    auto* panel = _panel.Get();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // A zero screen size would make the divisions below meaningless, so the anchors are left as
    // they were.
    if (!panel || width <= 0.0f || height <= 0.0f) return;
    panel->SetAnchorMin(Engine::Vector2(rect.X / width, rect.Y / height));
    // On a 1000 by 2000 screen, a safe area at (0, 100) of size 1000 by 1800 gives anchors from
    // (0, 0.05) to (1, 0.95).
    panel->SetAnchorMax(Engine::Vector2((rect.X + rect.Width) / width, (rect.Y + rect.Height) / height));
}

} // namespace Corvane::FrameworkUI
