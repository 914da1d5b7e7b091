#pragma once
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIBaseView.h"
#include "viewkit/UIPanelView.h"
#include "viewkit/UIPopupView.h"

#include <string>
#include <vector>

namespace ViewKitTesting {

namespace FUI = Corvane::FrameworkUI;

// The order in which a view raised its four events, as "start show", "end show", ...
struct ViewEvents {
    std::vector<std::string> Lines;
    std::vector<Rx::DisposablePtr> Subscriptions;

    void Follow(FUI::UIBaseView& view) {
        Subscriptions.push_back(view.OnStartShowingEvent.Subscribe([this](FUI::UIBaseView*) { Lines.push_back("start show"); }));
        Subscriptions.push_back(view.OnEndShowingEvent.Subscribe([this](FUI::UIBaseView*) { Lines.push_back("end show"); }));
        Subscriptions.push_back(view.OnStartHidingEvent.Subscribe([this](FUI::UIBaseView*) { Lines.push_back("start hide"); }));
        Subscriptions.push_back(view.OnEndHidingEvent.Subscribe([this](FUI::UIBaseView*) { Lines.push_back("end hide"); }));
    }
    ~ViewEvents() {
        for (auto& subscription : Subscriptions) subscription->Dispose();
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(Lines.begin(), Lines.end(), line)); }
};

// A headless engine on the kit's reference screen (1080 x 1920 pixels), with helpers that build
// UI the way the scene authors it.
class ViewKitFixture : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
    }

    // A child UI element of `parent` (a root object when null) stretched over its parent.
    static Engine::GameObject* Element(const std::string& name, Engine::GameObject* parent, bool withImage = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        object->AddComponent<Engine::UI::RectTransform>()->StretchToParent();
        if (withImage) object->AddComponent<Engine::UI::Image>();
        return object;
    }

    // A screen object (canvas, scaler, UIBaseCanvas) with its "Root", under `parent`.
    static Engine::GameObject* Screen(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject* screen = Element(name, &parent);
        screen->AddComponent<Engine::UI::Canvas>();
        screen->AddComponent<Engine::UI::CanvasScaler>();
        screen->AddComponent<FUI::UIBaseCanvas>();
        Element("Root", screen);
        return screen;
    }

    static Engine::GameObject& RootOf(Engine::GameObject& screen) { return screen.GetTransform().GetChild(0).GetGameObject(); }

    // A popup view with its "Background" and "Content" under the screen's root.
    template <class View = FUI::UIPopupView> static Engine::GameObject* Popup(const std::string& name, Engine::GameObject& screen) {
        Engine::GameObject* popup = Element(name, &RootOf(screen));
        Element("Background", popup, true);
        Element("Content", popup, true);
        popup->AddComponent<View>();
        return popup;
    }

    static Engine::GameObject* Panel(const std::string& name, Engine::GameObject& screen) {
        Engine::GameObject* panel = Element(name, &RootOf(screen), true);
        panel->AddComponent<FUI::UIPanelView>();
        return panel;
    }

    // The kit's manager object, built inactive: `build` adds its screens, then it wakes.
    template <class Build> FUI::HyperCasual::UIManager* Kit(Build build) {
        Engine::GameObject* kit = Element("ViewKit", nullptr);
        kit->SetActive(false);
        auto* manager = kit->AddComponent<FUI::HyperCasual::UIManager>();
        build(*kit);
        kit->SetActive(true);
        return manager;
    }
};

} // namespace ViewKitTesting
