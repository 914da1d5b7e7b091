/*
 * Turns pointer clicks and direct Click calls into one event, after a one-time setup.
 */
#include "viewkit/UIButton.h"

#include "engine/GameObject.h"
#include "viewkit/UIButtonTransition.h"

namespace Corvane::FrameworkUI {

void UIButton::Initialize() {
    if (isInit) return;
    if (auto* transition = GetComponent<UIButtonTransition>()) {
        // Stored before the transition's Initialize, which can then already read it from the
        // button.
        buttonTransition = transition;
        transition->Initialize(*this);
    }
    rectTr = GetComponent<Engine::UI::RectTransform>();
    isInit = true;
}

UIButtonTransition* UIButton::ButtonTransition() const { return buttonTransition.Get(); }

void UIButton::OnPointerClick(Engine::UI::PointerEventData&) { Click(); }

void UIButton::Click() {
    // The one check of the enabled state, for both kinds of click.
    if (isEnable) onClick.Invoke();
}

} // namespace Corvane::FrameworkUI
