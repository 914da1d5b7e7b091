#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "tween/Sequence.h"

namespace Corvane::FrameworkUI {

class UIButton;

// Press feedback of a UIButton, on the button's object: it hears pointer down and up whether or not
// the button is enabled. The base keeps the button and does nothing on the pointer.
class UIButtonTransition : public Engine::Behaviour, public Engine::UI::IPointerDownHandler, public Engine::UI::IPointerUpHandler {
public:
    virtual void Initialize(UIButton& button);
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override { (void)eventData; }
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override { (void)eventData; }

    UIButton* Button() const;

protected:
    UIButtonTransition() = default;

    Engine::Ref<UIButton> button;
    Tweens::SequencePtr animInstance; // not used by the kit's transitions
};

} // namespace Corvane::FrameworkUI
