/*
 * Drives the window shown during a round: which controls are on and how long the drag hint stays.
 * Showing the window turns the joystick on, decides on the upgrade button and may start the hint;
 * the end of the finish animation turns the button off again. The hint follows the tutorial flag
 * through a subscription that ends when the tutorial completes, the window hides or the window is
 * destroyed.
 */
#include "game/UI/UIWGameplay.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/UI/UIBucketUpgradeBtn.h"

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> UIWGameplay::OnCreation() {
    _game = co_await Managers::ResolveAsync<AppManagers::MGame>();
    // Leaving here keeps _finishAnimBinding null, which is why OnDestroy tests it.
    if (!_game) co_return;
    _finishAnimBinding = _game->OnFinishAnim.Subscribe([this](Rx::Unit) {
        if (auto* button = _upgradeBtn.Get()) button->GetGameObject().SetActive(false);
    });
}

void UIWGameplay::OnDestroy() {
    if (_finishAnimBinding) _finishAnimBinding->Dispose();
    HideDragHint();
    UIWindow::OnDestroy();
}

void UIWGameplay::OnShowBegin() {
    if (auto* joystick = _joystickGameObject.Get()) joystick->SetActive(true);
    KillTapToBreak();
    auto* button = _upgradeBtn.Get();
    auto* data = Managers::Resolve<AppManagers::MData>();
    auto* config = Managers::Resolve<AppManagers::MConfig>();
    // With three prices, levels 0 to 2 turn the button on; from level 3 nothing is set here and
    // the button keeps the state it had.
    if (button && data && config && data->BucketLevel.Value() < static_cast<int>(config->Core()->bucketSizePrices.size()))
        button->GetGameObject().SetActive(true);
    ShowDragHintUntilTutorialCompleted();
}

void UIWGameplay::OnHideBegin() {
    KillTapToBreak();
    HideDragHint();
}

void UIWGameplay::ShowDragHintUntilTutorialCompleted() {
    // Drops the subscription of an earlier show, so two never run at once, and leaves the hint off
    // for the early returns below.
    HideDragHint();
    auto* data = Managers::Resolve<AppManagers::MData>();
    auto* config = Managers::Resolve<AppManagers::MConfig>();
    Engine::GameObject* hint = _dragHint.Get();
    if (!data || !hint || data->TutorialCompleted.Value()) return;
    if (config && config->Dev() && config->Dev()->SkipTutorial) return;
    // The hand's own looping tween runs while the hint is active.
    hint->SetActive(true);
    _tutorialBinding = data->TutorialCompleted.Subscribe([this](bool completed) {
        if (completed) HideDragHint();
    });
}

void UIWGameplay::HideDragHint() {
    if (_tutorialBinding) _tutorialBinding->Dispose();
    _tutorialBinding.reset();
    if (Engine::GameObject* hint = _dragHint.Get()) hint->SetActive(false);
}

bool UIWGameplay::DragHintShown() const {
    const Engine::GameObject* hint = _dragHint.Get();
    return hint && hint->ActiveInHierarchy();
}

void UIWGameplay::KillTapToBreak() {
    if (_tapToBreakTween) {
        _tapToBreakTween->Kill(false);
        _tapToBreakTween.reset();
    }
    // The tween is stopped first so that it can't write over the alpha of 0 and scale of 1 set
    // here.
    auto* label = _tapToBreakText.Get();
    if (!label) return;
    Engine::Color color = label->GetColor();
    color.a = 0.0f;
    label->SetColor(color);
    label->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
    label->GetGameObject().SetActive(false);
}

} // namespace Corvane::Tessaroid::UI
