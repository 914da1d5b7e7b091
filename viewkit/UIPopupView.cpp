/*
 * Finds a popup's two parts among its direct children by exact name, then runs the base step.
 */
#include "viewkit/UIPopupView.h"

#include "engine/GameObject.h"

namespace Corvane::FrameworkUI {

void UIPopupView::Initialize(FrameworkUI::UIBaseCanvas* screen) {
    const Engine::Transform& own = GetTransform();
    // Cleared first, so a repeated Initialize searches again instead of keeping the earlier
    // children.
    _background.Reset();
    _content.Reset();
    for (int i = 0; i < own.ChildCount(); ++i) {
        Engine::GameObject& child = own.GetChild(i).GetGameObject();
        // The first match in child order wins. A child of the right name without a RectTransform
        // leaves the reference empty, so a later child of the same name can still fill it.
        if (child.Name() == "Background" && !_background) _background = child.GetComponent<Engine::UI::RectTransform>();
        else if (child.Name() == "Content" && !_content) _content = child.GetComponent<Engine::UI::RectTransform>();
    }
    UIBaseView::Initialize(screen);
}

} // namespace Corvane::FrameworkUI
