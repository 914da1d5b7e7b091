/*
 * Sets up a panel view whose content is the rectangle on its own object.
 */
#include "viewkit/UIPanelView.h"

#include "engine/GameObject.h"

namespace Corvane::FrameworkUI {

void UIPanelView::Initialize(FrameworkUI::UIBaseCanvas* screen) {
    UIBaseView::Initialize(screen);
    // Set after the base step, so during the first base step Content() is still null; code running
    // there has to read the rectangle from the object, as UIPanelSimpleMoving does.
    content = GetComponent<Engine::UI::RectTransform>();
}

} // namespace Corvane::FrameworkUI
