#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Utilities/MBWithLog.h"
#include "rx/CompositeDisposable.h"

#include <vector>

namespace Ferrokit::Core::UI {

namespace Manager {
class UIManager;
}

// The common base of windows and panels: a behaviour on the root of an object made from a template
// of the UI configuration. The UI manager instantiates it, lets it prepare itself (OnCreation),
// registers it under its exact runtime type and then drives it through showing and hiding.
//
// A concrete entity takes part only through the seven public hooks below; the base versions do
// nothing and the three tasks are complete at once, so an override never calls the base. The
// engine's Awake and OnDisable belong to this class (they bind the entity to the manager and clear
// its bags) and cannot be taken over.
//
// Order of one show: object activated, OnShowBegin, ShowAnimation awaited, ShowAnimationDisposables
// cleared, OnShowEnd. Order of one hide: ShowtimeDisposables then ButtonsBindingsDisposables
// cleared, OnHideBegin, HideAnimation awaited (only when the hide is animated),
// HideAnimationDisposables cleared, OnHideEnd, object deactivated.
class UIEntity : public Utilities::MBWithLog {
public:
    // Once, with the object inactive, before the entity can be resolved, shown or hidden. The
    // manager reference may not be set yet: do not rely on it here.
    virtual Async::Task<void> OnCreation() { return Async::CompletedTask(); }
    virtual void OnShowBegin() {}
    virtual Async::Task<void> ShowAnimation() { return Async::CompletedTask(); }
    virtual void OnShowEnd() {}
    virtual void OnHideBegin() {}
    virtual Async::Task<void> HideAnimation() { return Async::CompletedTask(); }
    virtual void OnHideEnd() {}

    // Subscriptions that live while the entity is shown: cleared at the start of every hide and on disable.
    Rx::CompositeDisposable& ShowtimeDisposables() { return _showtimeDisposables; }
    // Button bindings made while shown: cleared right after ShowtimeDisposables.
    Rx::CompositeDisposable& ButtonsBindingsDisposables() { return _buttonsBindingsDisposables; }
    // Work of the show animation: cleared as soon as ShowAnimation has completed, and on disable.
    Rx::CompositeDisposable& ShowAnimationDisposables() { return _showAnimationDisposables; }
    // Work of the hide animation: cleared once the hide animation is over (also after an unanimated
    // hide), and on disable.
    Rx::CompositeDisposable& HideAnimationDisposables() { return _hideAnimationDisposables; }

protected:
    UIEntity() = default;

    void Awake() final;
    void OnDisable() final;

    // Set when the manager registry yields the UI manager; null until then, and for good when that
    // wait timed out.
    Engine::Ref<Manager::UIManager> _uiManager;

private:
    Async::Task<void> BindToManager();

    Rx::CompositeDisposable _showtimeDisposables;
    Rx::CompositeDisposable _buttonsBindingsDisposables;
    Rx::CompositeDisposable _showAnimationDisposables;
    Rx::CompositeDisposable _hideAnimationDisposables;
    // The buttons the default child search found when the manager arrived, and their click
    // subscriptions, which live as long as the entity.
    std::vector<Engine::Ref<Engine::UI::Button>> _buttons;
    Rx::CompositeDisposable _buttonClicks;
};

} // namespace Ferrokit::Core::UI
