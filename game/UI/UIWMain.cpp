#include "game/UI/UIWMain.h"

#include "async/Awaitables.h"
#include "engine/ui/Image.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/Configs/StartupChoices.h"
#include "game/AppManagers/MGame.h"
#include "tween/Shortcuts.h"

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> UIWMain::OnCreation() {
    // The play button's handler is bound for the window's whole life, as an editor binding is.
    if (auto* button = _playButton.Get())
        _playBinding = button->OnClick().Subscribe([this](Rx::Unit) { OnPlayButtonClick(); });
    _game = co_await Managers::ResolveAsync<AppManagers::MGame>();
    auto* blur = _blurObject ? _blurObject->GetComponent<Engine::UI::Image>() : nullptr;
    if (blur && blur->GetMaterial()) {
        // A copy, so the tween below never changes the shared material asset.
        _blurMaterial = std::make_shared<Engine::Material>(*blur->GetMaterial());
        blur->SetMaterial(_blurMaterial);
        _bluredValue = _blurMaterial->GetFloat(BlurProperty);
    }
}

void UIWMain::OnDestroy() {
    if (_playBinding) _playBinding->Dispose();
    UIWindow::OnDestroy();
}

void UIWMain::OnShowBegin() {
    if (_blurMaterial) _blurMaterial->SetFloat(BlurProperty, _bluredValue);
    if (auto* blur = _blurObject.Get()) blur->SetActive(Configs::StartupChoices::LoadLevelInMenu());
}

void UIWMain::OnPlayButtonClick() { LaunchRound().Forget(); }

Async::Task<void> UIWMain::LaunchRound() {
    // The window stays up and pressable while the blur clears (and while the round controller covers
    // the screen): a press in that time belongs to the launch already under way.
    if (_launching) co_return;
    _launching = true;
    try {
        ShowtimeDisposables().Clear();
        if (Configs::StartupChoices::LoadLevelInMenu()) {
            if (std::shared_ptr<Engine::Material> material = _blurMaterial) {
                Tweens::DOFloat([material] { return material->GetFloat(BlurProperty); },
                                [material](float size) { material->SetFloat(BlurProperty, size); }, 0.0f, BlurClearSeconds);
            }
            co_await Async::Delay(BlurClearSeconds);
        }
        if (AppManagers::MGame* game = _game.Get()) co_await game->LaunchRound();
    } catch (...) {
        _launching = false;
        throw;
    }
    _launching = false;
}

} // namespace Corvane::Tessaroid::UI
