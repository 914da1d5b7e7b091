/*
 * Forwards static calls to the UI manager that the registry yields at that moment. The immediate
 * calls go through Immediate and fall back to null or to doing nothing. The coroutines await
 * WaitForManager, stop quietly on null and then await the manager's own task, so their caller
 * resumes only when that operation has ended.
 */
#include "framework/Core/UI/UIM.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Ferrokit::Core::UI {

Manager::UIManager* UIM::Immediate() {
    Manager::UIManager* manager = ManagersCore::Managers::Resolve<Manager::UIManager>();
    if (!manager) Engine::Debug::LogError("[MUI]: Action failed. UI Manager is not initialized yet.");
    return manager;
}

// Yields null once the registry's wait has timed out, so the result has to be tested before use.
Async::Task<Manager::UIManager*> UIM::WaitForManager() {
    return ManagersCore::Managers::ResolveAsync<Manager::UIManager>();
}

// Null has two causes: no manager, which has been logged, or no live entity under exactly this
// type, which is silent.
UIEntity* UIM::ResolveUIEntity(std::type_index entityType) {
    Manager::UIManager* manager = Immediate();
    return manager ? manager->ResolveUIEntity(entityType) : nullptr;
}

void UIM::HideAllUI() {
    if (Manager::UIManager* manager = Immediate()) manager->HideAllUI();
}

void UIM::HideAllPanels() {
    if (Manager::UIManager* manager = Immediate()) manager->HideAllPanels();
}

void UIM::SetFadeColor(const Engine::Color& newColor) {
    if (Manager::UIManager* manager = Immediate()) manager->SetFadeColor(newColor);
}

// `timeOut` bounds only the second wait, which starts once the manager is there. With a `timeOut`
// of 5 and a manager that arrives after 10 s, the null comes about 15 s after the call.
Async::Task<UIEntity*> UIM::ResolveUIEntityAsync(std::type_index entityType, float timeOut) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return nullptr;
    co_return co_await manager->ResolveUIEntityAsync(entityType, timeOut);
}

Async::Task<void> UIM::OpenWindow(UIWindow* window, bool withPreviousWindowCloseAnimation) {
    const Engine::Ref<UIWindow> target(window); // it may go while the manager is awaited
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    // The Ref is read only now, so a window destroyed during the wait arrives as null instead of
    // as a dangling pointer.
    co_await manager->OpenWindow(target.Get(), withPreviousWindowCloseAnimation);
}

Async::Task<void> UIM::OpenWindow(std::type_index windowType, bool withPreviousWindowCloseAnimation) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->OpenWindow(windowType, withPreviousWindowCloseAnimation);
}

Async::Task<void> UIM::CloseWindow(std::type_index windowType, bool withAnimation) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    // Looked up after the wait, so a window registered in the meantime is found. The cast also
    // gives null for a registered entity that is no window, which ends in the same warning.
    auto* window = dynamic_cast<UIWindow*>(manager->ResolveUIEntity(windowType));
    if (!window) {
        Engine::Debug::LogWarning(
            fmt::format("[MUI]: Couldn't close {0} window. It is not registered.", Engine::FullTypeName(windowType)));
        co_return;
    }
    co_await manager->CloseWindow(window, withAnimation);
}

Async::Task<void> UIM::CloseWindow(UIWindow* window, bool withAnimation) {
    const Engine::Ref<UIWindow> target(window); // it may go while the manager is awaited
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->CloseWindow(target.Get(), withAnimation);
}

// No window is captured before the wait: the manager picks the current one when it is finally
// called.
Async::Task<void> UIM::CloseCurrentWindow(bool withAnimation) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->CloseCurrentWindow(withAnimation);
}

Async::Task<void> UIM::DisplayPanel(UIPanel* panel) {
    const Engine::Ref<UIPanel> target(panel); // it may go while the manager is awaited
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->DisplayPanel(target.Get());
}

Async::Task<void> UIM::HidePanel(UIPanel* panel, bool withAnimation) {
    const Engine::Ref<UIPanel> target(panel); // it may go while the manager is awaited
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->HidePanel(target.Get(), withAnimation);
}

// The wait for the manager comes on top of `duration`: if it takes 3 s, a fade of 2 s ends no
// earlier than 5 s after the call.
Async::Task<void> UIM::Fade(float duration) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->Fade(duration);
}

Async::Task<void> UIM::FadeOut(float duration) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->FadeOut(duration);
}

// `targetAlpha` is passed on unchanged, so keeping it within 0..1 is up to the caller.
Async::Task<void> UIM::FadeTo(float targetAlpha, float duration) {
    Manager::UIManager* manager = co_await WaitForManager();
    if (!manager) co_return;
    co_await manager->FadeTo(targetAlpha, duration);
}

} // namespace Ferrokit::Core::UI
