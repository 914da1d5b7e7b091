#pragma once
#include "async/Task.h"
#include "engine/Math.h"
#include "engine/TypeName.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIEntity.h"
#include "framework/Core/UI/UIPanel.h"
#include "framework/Core/UI/UIWindow.h"

#include <type_traits>
#include <typeindex>

namespace Ferrokit::Core::UI {

// The way game code reaches the UI manager without holding it. Every call finds the manager through
// the registry at that moment: the immediate operations without waiting (a missing manager is
// logged, "[MUI]: Action failed. UI Manager is not initialized yet.", and they do nothing), the
// task operations by first waiting for its registration (30 s at most; after a time-out they
// complete without doing anything). Nothing is cached or queued.
class UIM {
public:
    UIM() = delete;

    static constexpr float DEFAULT_TIMEOUT = 30.0f;

    // ---- Immediate ----

    template <class T> static T* ResolveUIEntity() {
        Manager::UIManager* manager = Immediate();
        return manager ? manager->ResolveUIEntity<T>() : nullptr;
    }
    static UIEntity* ResolveUIEntity(std::type_index entityType);
    static void HideAllUI();
    static void HideAllPanels();
    static void SetFadeColor(const Engine::Color& newColor);

    // ---- Waiting for the manager first ----

    template <class T> static Async::Task<T*> ResolveUIEntityAsync(float timeOut = DEFAULT_TIMEOUT) {
        Manager::UIManager* manager = co_await WaitForManager();
        if (!manager) co_return nullptr;
        co_return co_await manager->ResolveUIEntityAsync<T>(timeOut);
    }
    static Async::Task<UIEntity*> ResolveUIEntityAsync(std::type_index entityType, float timeOut = DEFAULT_TIMEOUT);

    template <class T> static Async::Task<void> OpenWindow(bool withPreviousWindowCloseAnimation = true) {
        static_assert(std::is_base_of_v<UIWindow, T>);
        Manager::UIManager* manager = co_await WaitForManager();
        if (!manager) co_return;
        co_await manager->OpenWindow<T>(withPreviousWindowCloseAnimation);
    }
    static Async::Task<void> OpenWindow(UIWindow* window, bool withPreviousWindowCloseAnimation = true);
    // The window registered under exactly `windowType` (for callers that know it only by its identity).
    static Async::Task<void> OpenWindow(std::type_index windowType, bool withPreviousWindowCloseAnimation = true);

    // Closes the window of type T registered at that moment; an unregistered type has no effect
    // beyond a warning.
    template <class T> static Async::Task<void> CloseWindow(bool withAnimation = true) {
        static_assert(std::is_base_of_v<UIWindow, T>);
        return CloseWindow(std::type_index(typeid(T)), withAnimation);
    }
    static Async::Task<void> CloseWindow(UIWindow* window, bool withAnimation = true);
    static Async::Task<void> CloseCurrentWindow(bool withAnimation = true);

    template <class T> static Async::Task<void> DisplayPanel() {
        static_assert(std::is_base_of_v<UIPanel, T>);
        Manager::UIManager* manager = co_await WaitForManager();
        if (!manager) co_return;
        co_await manager->DisplayPanel<T>();
    }
    static Async::Task<void> DisplayPanel(UIPanel* panel);

    // Hides the panel of type T registered at that moment (nothing when there is none).
    template <class T> static Async::Task<void> HidePanel(bool withAnimation = true) {
        static_assert(std::is_base_of_v<UIPanel, T>);
        Manager::UIManager* manager = co_await WaitForManager();
        if (!manager) co_return;
        co_await manager->HidePanel(manager->ResolveUIEntity<T>(), withAnimation);
    }
    static Async::Task<void> HidePanel(UIPanel* panel, bool withAnimation = true);

    static Async::Task<void> Fade(float duration);
    static Async::Task<void> FadeOut(float duration);
    static Async::Task<void> FadeTo(float targetAlpha, float duration);

private:
    // The registered manager, or null after logging the failure.
    static Manager::UIManager* Immediate();
    static Async::Task<Manager::UIManager*> WaitForManager();
    static Async::Task<void> CloseWindow(std::type_index windowType, bool withAnimation);
};

} // namespace Ferrokit::Core::UI
