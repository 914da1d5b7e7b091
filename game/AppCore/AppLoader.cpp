#include "game/AppCore/AppLoader.h"

#include "async/Awaitables.h"
#include "async/EngineAwaitables.h"
#include "async/TaskCompletionSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "game/AppCore/AppCore.h"
#include "rx/FrameSources.h"
#include "tween/Shortcuts.h"

#include <string>

namespace Corvane::Tessaroid::AppCore {

void AppLoader::OnEnable() {
    AnimateLabel();
    _cg = GetComponent<Engine::UI::CanvasGroup>();
    Load().Forget();
}

void AppLoader::OnDestroy() {
    _labelAnimation.Clear();
    _appInitializedWait.Clear();
}

void AppLoader::AnimateLabel() {
    _labelAnimation.Clear();
    _labelAnimation.Add(Rx::Interval(DotsPeriod).Subscribe([this](int64_t tick) {
        if (auto* label = _loadingText.Get()) label->SetText("Loading" + std::string(static_cast<size_t>(tick % 3 + 1), '.'));
    }));
}

Async::Task<void> AppLoader::Load() {
    co_await Async::Yield();
    co_await Async::Await(Engine::SceneManager::LoadSceneAsync(MainSceneName));
    co_await Async::Yield();
    co_await WaitForAppInitialized();
    co_await WaitForMenuUncovered();
    // The menu shows through from here on: the loading line goes at once, so it never stands over
    // the play button; the title fades out over the menu's own, which sits in the same place.
    _labelAnimation.Clear();
    if (auto* label = _loadingText.Get()) label->GetGameObject().SetActive(false);
    if (_cg) {
        // Taps go through to the menu while the loading screen fades over it.
        _cg->SetBlocksRaycasts(false);
        Engine::Ref<Engine::UI::CanvasGroup> group = _cg; // on this object: it goes with the loader, as the tween does
        auto alpha = [group] { return group ? group->Alpha() : 0.0f; };
        auto setAlpha = [group](float value) {
            if (group) group->SetAlpha(value);
        };
        Tweens::DOFloat(alpha, setAlpha, 0.0f, FadeDuration)->SetTarget(Engine::Ref<Engine::Object>(this)); // dies with the loader
    }
    co_await Async::Delay(FadeDuration);
    Engine::Object::Destroy(&GetGameObject());
}

Async::Task<void> AppLoader::WaitForMenuUncovered() {
    // The start-up clears the fade over the menu right after opening it; a few seconds at most, so
    // the loading screen never stays for good if that never happens.
    const double until = Engine::Time::RealtimeSinceStartup() + MenuWaitSeconds;
    while (Engine::Time::RealtimeSinceStartup() < until) {
        const auto* manager = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
        if (!manager || manager->FadeAlpha() <= 0.0f) co_return; // nothing covers the menu
        co_await Async::Yield();
    }
}

Async::Task<void> AppLoader::WaitForAppInitialized() {
    // Captured by value: the lambda holds the completion, never a local of a frame that may be gone.
    Async::TaskCompletionSource<void> initialized;
    _appInitializedWait.Add(AppCore::AppInitialized().Subscribe([initialized](bool value) {
        if (value) initialized.TrySetResult();
    }));
    co_await initialized.Task();
    _appInitializedWait.Clear();
}

} // namespace Corvane::Tessaroid::AppCore
