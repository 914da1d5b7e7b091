#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "rx/ReactiveCommand.h"

namespace Corvane::FrameworkUI {

class UIBaseCanvas;
class UIBaseManager;
class UIViewTransition;
class UIBaseView;

// The events of a view: no payload but their sender.
using UIViewEvent = Rx::ReactiveCommand<UIBaseView*>;

// A view of a screen (UIBaseCanvas): a panel or a popup. It shows and hides at once, or through the
// UIViewTransition on its own object; its object is active from the start of showing to the end of
// hiding.
class UIBaseView : public Engine::Behaviour {
public:
    UIViewEvent OnStartShowingEvent;
    UIViewEvent OnEndShowingEvent;
    UIViewEvent OnStartHidingEvent;
    UIViewEvent OnEndHidingEvent;

    // Keeps the screen (null: a view outside any screen), initialises the transition on its own
    // object with this view's OnEndShowing and OnEndHiding, and takes its own rectangle.
    virtual void Initialize(FrameworkUI::UIBaseCanvas* screen);
    // OnStartShowing, then the transition's Show (or OnEndShowing at once without a transition).
    virtual void Show();
    // OnStartHiding, then the transition's Hide (or OnEndHiding at once).
    virtual void Hide();
    // Activates the view's object and raises OnStartShowingEvent.
    virtual void OnStartShowing();
    virtual void OnEndShowing();
    virtual void OnStartHiding();
    // Deactivates the view's object and raises OnEndHidingEvent.
    virtual void OnEndHiding();

    FrameworkUI::UIBaseCanvas* UIBaseCanvas() const;
    // The screen's manager.
    FrameworkUI::UIBaseManager* BaseManager() const;
    Engine::UI::RectTransform* RectTr() const { return rectTr.Get(); }
    FrameworkUI::UIViewTransition* Transition() const;

protected:
    UIBaseView() = default;

    Engine::Ref<Engine::UI::RectTransform> rectTr;
    Engine::Ref<FrameworkUI::UIBaseCanvas> uiBaseCanvas;
    Engine::Ref<FrameworkUI::UIViewTransition> transition;
};

} // namespace Corvane::FrameworkUI
