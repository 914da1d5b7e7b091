/*
 * Takes a view through showing and hiding, raising an event at the start and end of each. Show and
 * Hide run the start step, then either hand over to the transition, which was given the end step
 * as a callback, or run the end step themselves. Initialize has to come first, since it is what
 * finds the transition.
 */
#include "viewkit/UIBaseView.h"

#include "engine/GameObject.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIViewTransition.h"

namespace Corvane::FrameworkUI {

void UIBaseView::Initialize(FrameworkUI::UIBaseCanvas* screen) {
    uiBaseCanvas = screen;
    transition = GetComponent<FrameworkUI::UIViewTransition>();
    if (FrameworkUI::UIViewTransition* own = transition.Get()) {
        // Through a checked reference, so a callback that outlives the view does nothing; the
        // view's current overrides are the ones called.
        Engine::Ref<UIBaseView> self(this);
        own->Initialize(
            *this,
            [self] {
                if (UIBaseView* view = self.Get()) view->OnEndShowing();
            },
            [self] {
                if (UIBaseView* view = self.Get()) view->OnEndHiding();
            });
    }
    rectTr = GetComponent<Engine::UI::RectTransform>();
}

void UIBaseView::Show() {
    // Activates the object before the transition begins to work on it.
    OnStartShowing();
    if (FrameworkUI::UIViewTransition* own = transition.Get()) own->Show();
    else OnEndShowing();
}

void UIBaseView::Hide() {
    OnStartHiding();
    if (FrameworkUI::UIViewTransition* own = transition.Get()) own->Hide();
    else OnEndHiding();
}

void UIBaseView::OnStartShowing() {
    GetGameObject().SetActive(true);
    OnStartShowingEvent.Execute(this);
}

void UIBaseView::OnEndShowing() { OnEndShowingEvent.Execute(this); }

void UIBaseView::OnStartHiding() { OnStartHidingEvent.Execute(this); }

void UIBaseView::OnEndHiding() {
    // Deactivated before the event, so handlers, the screen's count among them, see a view that is
    // already off.
    GetGameObject().SetActive(false);
    OnEndHidingEvent.Execute(this);
}

FrameworkUI::UIBaseCanvas* UIBaseView::UIBaseCanvas() const { return uiBaseCanvas.Get(); }

FrameworkUI::UIBaseManager* UIBaseView::BaseManager() const {
    FrameworkUI::UIBaseCanvas* screen = uiBaseCanvas.Get();
    // A view outside any screen has no manager either, so this gives null.
    return screen ? screen->BaseManager() : nullptr;
}

FrameworkUI::UIViewTransition* UIBaseView::Transition() const { return transition.Get(); }

} // namespace Corvane::FrameworkUI
