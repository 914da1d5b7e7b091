// The UI manager's showing and hiding: windows, panels and the fade over them. Creation,
// registration and resolution are in UIManager.cpp.
#include "framework/Core/UI/UIManager.h"

#include "async/Awaitables.h"
#include "engine/PlayerLoop.h"
#include "engine/Time.h"
#include "engine/TypeName.h"
#include "framework/Core/ManagersCore/ManagersContainer.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"
#include "rx/FrameSources.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ferrokit::Core::UI::Manager {
namespace {

// The window's own type, for messages.
std::string WindowTypeName(const UIWindow& window) { return Engine::FullTypeName(typeid(window)); }

// Calls one of an entity's plain hooks as the entity's callback, as the engine calls its own: a
// lambda task the hook starts belongs to the entity and ends with it. The hooks that are coroutines
// (OnCreation, the show and hide animations) are member coroutines and belong to the entity anyway.
template <class F> void CallHookOf(UIEntity& entity, F hook) {
    Engine::Runtime::OwnerScope owner(&entity);
    hook();
}

// Compares by address. A null item would match an entry whose own pointer is null, so ShowPanel
// rejects an empty reference before asking.
template <class T> bool Contains(const std::vector<Engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Engine::Ref<T>& entry) { return entry.Get() == item; });
}

// Moves the fade image's canvas group from its alpha at the start towards `to`, linearly over
// `duration` seconds of game time. The step in which time runs past the end sets `to` exactly and
// ends the routine.
class FadeLerpRoutine final : public Engine::IRoutine {
public:
    FadeLerpRoutine(Engine::Ref<Engine::UI::CanvasGroup> group, float to, float duration)
        : _group(std::move(group)), _to(to), _duration(duration) {}

    // The first step only records the starting alpha and time, so a fade begins from whatever
    // alpha the group has then. Later steps compute the alpha from elapsed time, not by adding
    // increments, so uneven frames don't accumulate error.
    bool MoveNext() override {
        Engine::UI::CanvasGroup* group = _group.Get();
        if (!group) return false;
        if (!_started) {
            _started = true;
            _from = group->Alpha();
            _startTime = Engine::Time::Now();
            return true;
        }
        // From 0.2 to 1.0 over 2 seconds, 0.5 seconds in gives t = 0.25 and alpha 0.4. At 2.1
        // seconds t = 1.05 is clamped to 1, which sets alpha 1.0, and the unclamped t then ends
        // the routine. The duration must be above zero; FadeRoutine handles the other values
        // itself.
        const float t = static_cast<float>((Engine::Time::Now() - _startTime) / _duration);
        group->SetAlpha(_from + (_to - _from) * std::clamp(t, 0.0f, 1.0f));
        return t <= 1.0f;
    }

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    float _to;
    float _duration;
    float _from = 0.0f;
    double _startTime = 0.0;
    bool _started = false;
};

} // namespace

// ---- Windows ----

Async::Task<void> UIManager::OpenWindow(std::type_index windowType, bool withPreviousWindowCloseAnimation) {
    return OpenWindowOfType(windowType, withPreviousWindowCloseAnimation);
}

Async::Task<void> UIManager::OpenWindow(UIWindow* window, bool withPreviousWindowCloseAnimation) {
    if (!window) {
        LogWarning("Couldn't open window. It is missing.");
        return Async::CompletedTask();
    }
    return ShowWindow(Engine::Ref<UIWindow>(window), withPreviousWindowCloseAnimation);
}

Async::Task<void> UIManager::CloseWindow(UIWindow* window, bool withAnimation) {
    if (!window) {
        LogWarning("Couldn't close window. It is missing.");
        return Async::CompletedTask();
    }
    return CloseTopWindow(Engine::Ref<UIWindow>(window), withAnimation);
}

Async::Task<void> UIManager::CloseCurrentWindow(bool withAnimation) {
    return CloseCurrentWindowRoutine(withAnimation);
}

// Uses the entity already resolved for the type, or waits up to DEFAULT_TIMEOUT for one. A null
// entity or one that is not a UIWindow fails the cast, and the task then completes without opening
// anything.
Async::Task<void> UIManager::OpenWindowOfType(std::type_index windowType, bool withPreviousWindowCloseAnimation) {
    UIEntity* entity = ResolveUIEntity(windowType);
    if (!entity) entity = co_await WaitForEntity(windowType, DEFAULT_TIMEOUT);
    auto* window = dynamic_cast<UIWindow*>(entity);
    if (!window) co_return;
    co_await ShowWindow(Engine::Ref<UIWindow>(window), withPreviousWindowCloseAnimation);
}

// Hides the current window first and waits for it, then replaces the dependent panels and shows
// the new window. The previous window stays on the stack beneath the new one, which is how
// CloseTopWindow finds it again: opening B over A leaves [A, B].
Async::Task<void> UIManager::ShowWindow(Engine::Ref<UIWindow> window, bool withPreviousWindowCloseAnimation) {
    if (UIWindow* current = _currentWindow.Value().Get()) co_await HideWindow(current, withPreviousWindowCloseAnimation);
    // The window may have gone away while the previous one was hiding.
    if (!window) co_return;

    // Copied because the getter returns a reference to the window's own cached list, while the
    // loops below run hooks that could rebuild that list or destroy the window.
    const std::vector<std::type_index> panelTypes = window->AccompanyingPanelTypes();
    std::vector<Engine::Ref<UIPanel>> unlisted;
    // Candidates are gathered before any is hidden, because HidePanelRoutine erases from
    // _showedPanels and would invalidate this iteration.
    for (const Engine::Ref<UIPanel>& shown : _showedPanels) {
        UIPanel* panel = shown.Get();
        if (!panel || !dynamic_cast<UIWindowDependentPanel*>(panel)) continue;
        // The match is on the exact runtime type, so a panel derived from a listed type still
        // counts as unlisted.
        if (std::find(panelTypes.begin(), panelTypes.end(), std::type_index(typeid(*panel))) == panelTypes.end())
            unlisted.push_back(shown);
    }
    for (auto it = unlisted.rbegin(); it != unlisted.rend(); ++it) HidePanelRoutine(*it, false).Forget();

    window->GetGameObject().SetActive(true);
    // The window is active and on the stack before OnShowBegin runs, and becomes current only
    // after that hook. Subscribers to _currentWindow therefore see a window whose OnShowBegin has
    // already been called.
    _windowsStack.push_back(window);
    CallHookOf(*window, [&] { window->OnShowBegin(); });
    _currentWindow.SetValue(window);
    // The panels are not awaited, so their animations can overlap the window's. A listed panel
    // that stayed visible is left as it is, since ShowPanel returns for one already in the list.
    for (std::type_index panelType : panelTypes) DisplayPanelOfType(panelType).Forget();

    co_await window->ShowAnimation();
    if (!window) co_return;
    window->ShowAnimationDisposables().Clear();
    CallHookOf(*window, [&] { window->OnShowEnd(); });
}

// Hides only the window on top of the stack and does not pop it: ShowWindow keeps it there as
// history, while CloseTopWindow removes it afterwards.
Async::Task<void> UIManager::HideWindow(Engine::Ref<UIWindow> window, bool withAnimation) {
    if (!window) co_return;
    if (_windowsStack.empty() || _windowsStack.back() != window) {
        LogWarning(fmt::format("Couldn't hide {0} window. It is not opened.", WindowTypeName(*window)));
        co_return;
    }
    // Subscriptions tied to the shown state and the button bindings are released before the
    // animation, so they do not last through it.
    window->ShowtimeDisposables().Clear();
    window->ButtonsBindingsDisposables().Clear();
    CallHookOf(*window, [&] { window->OnHideBegin(); });
    if (withAnimation) {
        co_await window->HideAnimation();
        if (!window) co_return;
    }
    window->HideAnimationDisposables().Clear();
    CallHookOf(*window, [&] { window->OnHideEnd(); });
    window->GetGameObject().SetActive(false);
    // With no current window, the next ShowWindow skips its hiding step.
    _currentWindow.SetValue(nullptr);
}

// Hides the top window, pops it and brings back the one below. With [A, B], closing B leaves [A];
// A is then popped and pushed again by ShowWindow, ending as [A]. The task does not wait for A's
// show animation.
Async::Task<void> UIManager::CloseTopWindow(Engine::Ref<UIWindow> window, bool withAnimation) {
    if (!window) co_return;
    if (_windowsStack.empty() || _windowsStack.back() != window) {
        LogWarning(fmt::format("Couldn't close {0} window. It is not opened.", WindowTypeName(*window)));
        co_return;
    }
    co_await HideWindow(window, withAnimation);
    // Checked again because the hide may have waited, and the stack can change meanwhile.
    if (!_windowsStack.empty()) _windowsStack.pop_back();
    if (_windowsStack.empty()) {
        HideAllWindowDependentPanels();
        co_return;
    }
    // The open pushes it back, so it stands on the stack once, as before.
    Engine::Ref<UIWindow> below = _windowsStack.back();
    _windowsStack.pop_back();
    if (below) ShowWindow(below, true).Forget();
}

Async::Task<void> UIManager::CloseCurrentWindowRoutine(bool withAnimation) {
    if (_windowsStack.empty()) {
        LogWarning("Nothing to close. There is no open window.");
        co_return;
    }
    co_await CloseTopWindow(_windowsStack.back(), withAnimation);
}

void UIManager::HideAllUI() {
    CloseCurrentWindowRoutine(false).Forget();
    HideAllPanels();
}

// ---- Panels ----

Async::Task<void> UIManager::DisplayPanel(std::type_index panelType) {
    return DisplayPanelOfType(panelType);
}

Async::Task<void> UIManager::DisplayPanel(UIPanel* panel) {
    if (!panel) {
        LogWarning("Couldn't display panel. It is missing.");
        return Async::CompletedTask();
    }
    return ShowPanel(Engine::Ref<UIPanel>(panel));
}

Async::Task<void> UIManager::HidePanel(UIPanel* panel, bool withAnimation) {
    // No panel is shown under a missing one: nothing to hide.
    if (!panel) return Async::CompletedTask();
    return HidePanelRoutine(Engine::Ref<UIPanel>(panel), withAnimation);
}

// The panel counterpart of OpenWindowOfType, with the same wait and the same silent end when no
// UIPanel is found.
Async::Task<void> UIManager::DisplayPanelOfType(std::type_index panelType) {
    UIEntity* entity = ResolveUIEntity(panelType);
    if (!entity) entity = co_await WaitForEntity(panelType, DEFAULT_TIMEOUT);
    auto* panel = dynamic_cast<UIPanel*>(entity);
    if (!panel) co_return;
    co_await ShowPanel(Engine::Ref<UIPanel>(panel));
}

// The panel joins _showedPanels before the first wait, so a second request during its show
// animation finds it there and does nothing.
Async::Task<void> UIManager::ShowPanel(Engine::Ref<UIPanel> panel) {
    if (!panel || Contains(_showedPanels, panel.Get())) co_return;
    panel->GetGameObject().SetActive(true);
    _showedPanels.push_back(panel);
    CallHookOf(*panel, [&] { panel->OnShowBegin(); });
    co_await panel->ShowAnimation();
    if (!panel) co_return;
    panel->ShowAnimationDisposables().Clear();
    CallHookOf(*panel, [&] { panel->OnShowEnd(); });
}

// The panel leaves _showedPanels before its hide animation, so a repeated hide does nothing and a
// panel still animating out already counts as not shown.
Async::Task<void> UIManager::HidePanelRoutine(Engine::Ref<UIPanel> panel, bool withAnimation) {
    if (!panel) co_return;
    auto shown = std::find(_showedPanels.begin(), _showedPanels.end(), panel);
    if (shown == _showedPanels.end()) co_return;
    _showedPanels.erase(shown);
    panel->ShowtimeDisposables().Clear();
    panel->ButtonsBindingsDisposables().Clear();
    CallHookOf(*panel, [&] { panel->OnHideBegin(); });
    if (withAnimation) {
        co_await panel->HideAnimation();
        if (!panel) co_return;
    }
    panel->HideAnimationDisposables().Clear();
    CallHookOf(*panel, [&] { panel->OnHideEnd(); });
    panel->GetGameObject().SetActive(false);
}

void UIManager::HideAllPanels() {
    // A copy: each hide leaves the list before its first wait, and a hook may show another panel.
    const std::vector<Engine::Ref<UIPanel>> shown = _showedPanels;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) HidePanelRoutine(*it, false).Forget();
}

// Collects first, since hiding edits _showedPanels, then hides the most recently shown panel
// first. An empty reference fails the cast and is skipped.
void UIManager::HideAllWindowDependentPanels() {
    std::vector<Engine::Ref<UIPanel>> dependent;
    for (const Engine::Ref<UIPanel>& panel : _showedPanels)
        if (dynamic_cast<UIWindowDependentPanel*>(panel.Get())) dependent.push_back(panel);
    for (auto it = dependent.rbegin(); it != dependent.rend(); ++it) HidePanelRoutine(*it, false).Forget();
}

// ---- Fade ----

void UIManager::SetFadeColor(const Engine::Color& newColor) {
    // The colour's own alpha is ignored and the image kept opaque, because the fade's strength is
    // the canvas group's alpha.
    if (_fadeImage) _fadeImage->SetColor(Engine::Color(newColor.r, newColor.g, newColor.b, 1.0f));
}

float UIManager::FadeAlpha() const {
    const Engine::UI::CanvasGroup* group = _fadeCG.Get();
    return group ? group->Alpha() : 0.0f;
}

Async::Task<void> UIManager::FadeTo(float targetAlpha, float duration) {
    return FadeRoutine(targetAlpha, duration);
}

// Replaces any running fade with a new one towards the target. The image becomes a raycast target
// before a fade to a positive alpha starts, and stops being one only when a fade to zero has
// ended.
Async::Task<void> UIManager::FadeRoutine(float targetAlpha, float duration) {
    // Stops the running fade where it is; its end handler does not run.
    _fadeDisposable.Clear();
    Engine::Ref<Engine::UI::Image> image = _fadeImage;
    if (!image || !_fadeCG) co_return;
    if (targetAlpha > 0.0f) image->SetRaycastTarget(true);
    // An instant fade sets the final state directly, which also keeps a zero duration out of the
    // routine's division.
    if (duration <= 0.0f) {
        _fadeCG->SetAlpha(targetAlpha);
        if (targetAlpha <= 0.0f) image->SetRaycastTarget(false);
        co_return;
    }
    // The handler holds its own reference to the image and tests it, since the image may be gone
    // when the fade ends.
    _fadeDisposable.Add(Rx::FromRoutine([this, targetAlpha, duration] { return FadeLerp(targetAlpha, duration); })
                            .Subscribe([image, targetAlpha](Rx::Unit) {
                                if (targetAlpha <= 0.0f && image) image->SetRaycastTarget(false);
                            }));
    // Independent of the routine: a fade that takes over does not move this completion.
    co_await Async::Delay(duration);
    // The lerp ends on the first step past its duration, so the delay is followed by one more
    // Update.
    co_await Async::Yield(Engine::LoopTiming::Update);
}

// The starting alpha is not passed in, because the routine reads it from the group on its first
// step.
std::unique_ptr<Engine::IRoutine> UIManager::FadeLerp(float to, float duration) {
    return std::make_unique<FadeLerpRoutine>(_fadeCG, to, duration);
}

} // namespace Ferrokit::Core::UI::Manager
