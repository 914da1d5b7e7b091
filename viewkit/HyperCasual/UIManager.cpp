#include "viewkit/HyperCasual/UIManager.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "viewkit/UIBaseCanvas.h"

namespace Corvane::FrameworkUI::HyperCasual {

void UIManager::Awake() {
    UIBaseManager::Awake();
    Initialize();
    _clickReport = ButtonClicked.Subscribe([](Rx::Unit) {
        // Looked up at each click, as the game's facades do: a click before the game's UI manager
        // registers (or after it went) reports nothing.
        if (auto* ui = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>())
            ui->UiButtonClicked.Execute();
    });
}

void UIManager::OnDestroy() {
    if (_clickReport) _clickReport->Dispose();
    UIBaseManager::OnDestroy();
}

void UIManager::Initialize() {
    mainMenuCanvas = GetScreenByName(MainMenuCanvasName);
    levelFailedCanvas = GetScreenByName(LevelFailedCanvasName);
    levelPassedCanvas = GetScreenByName(LevelPassedCanvasName);
    bonusGiftCanvas = GetScreenByName(BonusGiftCanvasName);
    settingsCanvas = GetScreenByName(SettingsCanvasName);
}

void UIManager::ShowSettings() {
    if (UIBaseCanvas* screen = settingsCanvas.Get()) screen->Show();
}

} // namespace Corvane::FrameworkUI::HyperCasual
