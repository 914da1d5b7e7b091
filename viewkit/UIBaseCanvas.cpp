/*
 * Ties a screen's active state to the progress of its views. Initialize gathers the views and
 * subscribes to their events; Show and Hide only pass the call on. The views' events then come
 * back here and switch the screen's object on or off.
 */
#include "viewkit/UIBaseCanvas.h"

#include "engine/GameObject.h"
#include "viewkit/UIBaseManager.h"
#include "viewkit/UIBaseView.h"

namespace Corvane::FrameworkUI {

void UIBaseCanvas::Initialize(UIBaseManager& manager) {
    uiManager = &manager;
    const Engine::Transform& own = GetTransform();
    for (int i = 0; i < own.ChildCount(); ++i) {
        Engine::GameObject& child = own.GetChild(i).GetGameObject();
        if (child.Name() != "Root") continue;
        if (auto* rect = child.GetComponent<Engine::UI::RectTransform>()) root = rect;
        // The search ends at the first "Root" even when it has no rectangle; the editor's root
        // then stays.
        break;
    }
    views.clear();
    if (Engine::UI::RectTransform* rootRect = root.Get())
        for (UIBaseView* view : rootRect->GetComponentsInChildren<UIBaseView>(true)) views.emplace_back(view);
    canvas = GetComponent<Engine::UI::Canvas>();
    // Dropped before subscribing again, or a second Initialize would count each end of hiding
    // twice.
    _viewEvents.Clear();
    for (const auto& ref : views) {
        UIBaseView* view = ref.Get();
        view->Initialize(this);
        _viewEvents.Add(view->OnStartShowingEvent.Subscribe([this](UIBaseView*) { OnViewStartShowing(); }));
        _viewEvents.Add(view->OnEndHidingEvent.Subscribe([this](UIBaseView*) { OnViewEndHiding(); }));
    }
}

void UIBaseCanvas::Show() {
    const auto shown = views; // a view's show may change nothing here, but a handler might
    for (const auto& view : shown)
        if (UIBaseView* live = view.Get()) live->Show();
}

void UIBaseCanvas::Hide() {
    // Copied because a handler that runs Initialize again would rebuild `views` under the loop.
    const auto hidden = views;
    for (const auto& view : hidden)
        if (UIBaseView* live = view.Get()) live->Hide();
}

Engine::UI::Canvas* UIBaseCanvas::Canvas() {
    if (!canvas) canvas = GetComponent<Engine::UI::Canvas>();
    return canvas.Get();
}

void UIBaseCanvas::OnViewStartShowing() {
    countHidingViews = 0;
    GetGameObject().SetActive(true);
}

void UIBaseCanvas::OnViewEndHiding() {
    ++countHidingViews;
    // With three views, the third end of hiding since the last start of showing switches the
    // screen off.
    if (countHidingViews == static_cast<int32_t>(views.size())) GetGameObject().SetActive(false);
}

} // namespace Corvane::FrameworkUI
