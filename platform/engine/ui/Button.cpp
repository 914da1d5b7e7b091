/*
 * Tracks the pressed state from pointer events and runs the click command through Press, which
 * checks interactability again at the click, so a button switched off after pointer down does not
 * fire.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Button::Press() {
    if (IsInteractable()) _onClick.Execute();
}

void Button::OnPointerDown(PointerEventData&) { _pressedDown = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { _pressedDown = false; }
void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::OnDisable() { _pressedDown = false; }

} // namespace Engine::UI
