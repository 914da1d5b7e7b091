#pragma once
#include "engine/Ref.h"
#include "viewkit/UIBaseManager.h"

namespace Corvane::FrameworkUI {
class UIBaseCanvas;
}

namespace Corvane::FrameworkUI::HyperCasual {

// The game's view kit manager: its five screens, found by name. Clicks of its buttons are reported
// to the game's UI manager (Ferrokit), so they sound and vibrate like every other button.
class UIManager : public UIBaseManager {
public:
    static constexpr const char* MainMenuCanvasName = "MainMenuCanvas";
    static constexpr const char* LevelFailedCanvasName = "LevelFailedCanvas";
    static constexpr const char* LevelPassedCanvasName = "LevelPassedCanvas";
    static constexpr const char* BonusGiftCanvasName = "BonusGiftCanvas";
    static constexpr const char* SettingsCanvasName = "SettungsCanvas"; // spelled so

    // Looks the five screens up by name (a screen that is not there stays unset).
    virtual void Initialize();
    // Shows the settings screen.
    void ShowSettings();

    UIBaseCanvas* MainMenuCanvas() const { return mainMenuCanvas.Get(); }
    UIBaseCanvas* LevelFailedCanvas() const { return levelFailedCanvas.Get(); }
    UIBaseCanvas* LevelPassedCanvas() const { return levelPassedCanvas.Get(); }
    UIBaseCanvas* BonusGiftCanvas() const { return bonusGiftCanvas.Get(); }
    UIBaseCanvas* SettingsCanvas() const { return settingsCanvas.Get(); }

protected:
    // The base's creation, then Initialize: the scene's entry point, as no editor event calls it here.
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<UIBaseCanvas> mainMenuCanvas;
    Engine::Ref<UIBaseCanvas> levelFailedCanvas;
    Engine::Ref<UIBaseCanvas> levelPassedCanvas;
    Engine::Ref<UIBaseCanvas> bonusGiftCanvas;
    Engine::Ref<UIBaseCanvas> settingsCanvas;
    Rx::DisposablePtr _clickReport;
};

} // namespace Corvane::FrameworkUI::HyperCasual
