#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Button.h"
#include "framework/Core/UI/UIWindow.h"
#include "rx/IDisposable.h"

#include <memory>

namespace Corvane::Tessaroid::AppManagers {
class MGame;
}

namespace Corvane::Tessaroid::UI {

// The main menu: the play button, and when levels wait behind the menu, a blur over the live level
// that clears as the round starts.
class UIWMain : public Ferrokit::Core::UI::UIWindow {
public:
    static constexpr const char* BlurProperty = "_Size";
    static constexpr float BlurClearSeconds = 0.5f;

    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;

    Async::Task<void> LaunchRound();
    void OnPlayButtonClick();

    Engine::UI::Button* PlayButton() const { return _playButton.Get(); }
    const std::shared_ptr<Engine::Material>& BlurMaterial() const { return _blurMaterial; }

    static constexpr auto SerializedFields() {
        return std::tuple_cat(UIWindow::SerializedFields(),
                              std::tuple{Engine::MakeField("_blurObject", &UIWMain::_blurObject),
                                         Engine::MakeField("_playButton", &UIWMain::_playButton)});
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> _blurObject;
    Engine::Ref<Engine::UI::Button> _playButton;
    Engine::Ref<AppManagers::MGame> _game;
    std::shared_ptr<Engine::Material> _blurMaterial;
    float _bluredValue = 0.0f;
    bool _launching = false; // from a launch's first step until the round controller's launch returns
    Rx::DisposablePtr _playBinding;
};

} // namespace Corvane::Tessaroid::UI
