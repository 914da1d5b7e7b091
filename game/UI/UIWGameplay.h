#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindow.h"
#include "rx/IDisposable.h"
#include "tween/Tween.h"

namespace Corvane::Tessaroid::AppManagers {
class MGame;
}

namespace Corvane::Tessaroid::UI {

class UIBucketUpgradeBtn;

// The screen of a round: the joystick area that steers the bucket and the bucket upgrade button,
// which goes away once the level is complete. Until the player has delivered a first cube, a hint
// (a hand dragging, "Drag to move") shows how to steer.
class UIWGameplay : public Ferrokit::Core::UI::UIWindow {
public:
    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;
    void OnHideBegin() override;
    void KillTapToBreak();
    bool DragHintShown() const;

    static constexpr auto SerializedFields() {
        return std::tuple_cat(UIWindow::SerializedFields(),
                              std::tuple{Engine::MakeField("_tapToBreakText", &UIWGameplay::_tapToBreakText),
                                         Engine::MakeField("_joystickGameObject", &UIWGameplay::_joystickGameObject),
                                         Engine::MakeField("_upgradeBtn", &UIWGameplay::_upgradeBtn),
                                         Engine::MakeField("_dragHint", &UIWGameplay::_dragHint)});
    }

protected:
    void OnDestroy() override;

private:
    void ShowDragHintUntilTutorialCompleted();
    void HideDragHint();

    Engine::Ref<Engine::UI::TextLabel> _tapToBreakText;
    Engine::Ref<Engine::GameObject> _dragHint;
    Rx::DisposablePtr _tutorialBinding;
    Engine::Ref<Engine::GameObject> _joystickGameObject;
    Engine::Ref<UIBucketUpgradeBtn> _upgradeBtn;
    Engine::Ref<AppManagers::MGame> _game;
    Tweens::TweenPtr _tapToBreakTween;
    Rx::DisposablePtr _finishAnimBinding;
};

} // namespace Corvane::Tessaroid::UI
