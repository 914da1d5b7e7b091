#include "framework/Core/UI/UIEntity.h"

#include "engine/GameObject.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"

namespace Ferrokit::Core::UI {

void UIEntity::Awake() {
    // Bound to this entity (started inside its callback): the wait ends with the entity.
    BindToManager().Forget();
}

Async::Task<void> UIEntity::BindToManager() {
    Manager::UIManager* manager = co_await ManagersCore::Managers::ResolveAsync<Manager::UIManager>();
    _uiManager = manager;
    if (!manager) co_return; // the registry has logged the time-out; clicks of this entity go nowhere

    // The default search skips inactive objects: the buttons of an entity whose object was already
    // deactivated when the manager arrived are not found, and stay unbound.
    for (Engine::UI::Button* button : GetComponentsInChildren<Engine::UI::Button>()) {
        _buttons.emplace_back(button);
        _buttonClicks.Add(button->OnClick().Subscribe([owner = Engine::Ref<Manager::UIManager>(manager)] {
            if (Manager::UIManager* live = owner.Get()) live->UiButtonClicked.Execute();
        }));
    }
}

void UIEntity::OnDisable() {
    _showtimeDisposables.Clear();
    _buttonsBindingsDisposables.Clear();
    _showAnimationDisposables.Clear();
    _hideAnimationDisposables.Clear();
}

} // namespace Ferrokit::Core::UI
