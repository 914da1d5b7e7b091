#pragma once
#include "async/Task.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "rx/CompositeDisposable.h"

namespace Corvane::Tessaroid::AppCore {

// The loading scene's panel: animates its "Loading" label, loads "MainScene" in place of the loading
// scene while staying on screen itself, and once the app reports it is initialised and the menu
// lies ready beneath, hides its label and fades away over the menu (whose title stands where this
// screen's does).
// Its object must survive the scene load (it carries DontDestroyOnSceneLoad in the loading scene).
class AppLoader : public Engine::Behaviour {
public:
    static constexpr const char* MainSceneName = "MainScene";
    static constexpr double DotsPeriod = 0.3;
    static constexpr float FadeDuration = 0.5f;
    static constexpr double MenuWaitSeconds = 5.0;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_loadingText", &AppLoader::_loadingText)};
    }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Async::Task<void> Load();
    // Completes at the first true value of AppCore::AppInitialized (at once when it is true already).
    // The subscription is the loader's: it ends when the wait does, or with the loader.
    Async::Task<void> WaitForAppInitialized();
    // Completes once the main menu lies whole under the loading screen (the fade over it gone).
    Async::Task<void> WaitForMenuUncovered();
    void AnimateLabel();

    Engine::Ref<Engine::UI::TextLabel> _loadingText;
    Engine::Ref<Engine::UI::CanvasGroup> _cg;
    Rx::CompositeDisposable _labelAnimation;
    Rx::CompositeDisposable _appInitializedWait;
};

} // namespace Corvane::Tessaroid::AppCore
