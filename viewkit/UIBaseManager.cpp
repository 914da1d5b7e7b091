/*
 * Wires up the view kit when the scene object awakes: it gathers the screens, hands itself to
 * each, and funnels the clicks of all buttons below it into one command.
 */
#include "viewkit/UIBaseManager.h"

#include "engine/GameObject.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIBaseParticles.h"
#include "viewkit/UIButton.h"

namespace Corvane::FrameworkUI {

void UIBaseManager::Awake() {
    particlesManager = GetComponent<UIBaseParticles>();
    screens.clear();
    for (UIBaseCanvas* screen : GetComponentsInChildren<UIBaseCanvas>(true)) screens.emplace_back(screen);
    // A second pass, so a screen being initialised can already find the others through
    // GetScreenByName.
    for (const auto& screen : screens)
        if (UIBaseCanvas* live = screen.Get()) live->Initialize(*this);
    _buttonClicks.Clear();
    for (UIButton* button : GetComponentsInChildren<UIButton>(true)) {
        // Returns at once for a button whose own Awake came first.
        button->Initialize();
        _buttonClicks.Add(button->OnClick().AddListener([this] { ButtonClicked.Execute(); }));
    }
}

UIBaseCanvas* UIBaseManager::GetScreenByName(std::string_view name) const {
    for (const auto& screen : screens)
        if (UIBaseCanvas* live = screen.Get(); live && live->GetGameObject().Name() == name) return live;
    return nullptr;
}

} // namespace Corvane::FrameworkUI
