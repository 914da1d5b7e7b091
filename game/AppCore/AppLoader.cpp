#include "game/AppCore/AppLoader.h"

#include "async/Awaitables.h"
#include "async/EngineAwaitables.h"
#include "async/TaskCompletionSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/AppCore/AppCore.h"
#include "rx/FrameSources.h"
#include "tween/Shortcuts.h"

#include <string>

namespace Corvane::Tessaroid::AppCore {

namespace {

// Completes at the first true value of the flag (at once when it is true already).
Async::Task<void> FirstTrue(Rx::ReactiveProperty<bool>& flag) {
    if (flag.Value()) co_return;
    Async::TaskCompletionSource<void> initialized;
    Rx::DisposablePtr subscription = flag.Subscribe([&initialized](bool value) {
        if (value) initialized.TrySetResult();
    });
    co_await initialized.Task();
    subscription->Dispose();
}

} // namespace

void AppLoader::OnEnable() {
    AnimateLabel();
    _cg = GetComponent<Engine::UI::CanvasGroup>();
    Load().Forget();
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
    co_await FirstTrue(AppCore::AppInitialized());
    if (_cg) {
        Engine::UI::CanvasGroup* group = _cg;
        Tweens::DOFloat([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f, FadeDuration)
            ->SetTarget(Engine::Ref<Engine::Object>(this)); // dies with the loader
    }
    co_await Async::Delay(FadeDuration);
    Engine::Object::Destroy(&GetGameObject());
}

} // namespace Corvane::Tessaroid::AppCore
