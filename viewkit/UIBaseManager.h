#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Camera.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveCommand.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace Corvane::FrameworkUI {

class UIBaseCanvas;
class UIBaseParticles;

// The view kit's manager, placed with its screens in the scene. On creation it finds the
// UIBaseParticles on its own object, collects and initialises every screen below it (inactive ones
// included, in hierarchy order), then initialises every UIButton below it.
class UIBaseManager : public Engine::Behaviour {
public:
    // Executed once for every click of a button the manager initialised that invoked its onClick.
    Rx::ReactiveCommand<> ButtonClicked;

    Engine::Camera* UICamera() const { return uiCamera.Get(); }
    const std::vector<Engine::Ref<UIBaseCanvas>>& Screens() const { return screens; }
    UIBaseParticles* ParticlesManager() const { return particlesManager.Get(); }
    // The first screen whose object is named `name`; null when none is.
    UIBaseCanvas* GetScreenByName(std::string_view name) const;

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("uiCamera", &UIBaseManager::uiCamera)}; }

protected:
    UIBaseManager() = default;

    void Awake() override;
    void OnDestroy() override { _buttonClicks.Clear(); }

private:
    Engine::Ref<Engine::Camera> uiCamera;
    std::vector<Engine::Ref<UIBaseCanvas>> screens;
    Engine::Ref<UIBaseParticles> particlesManager;
    Rx::CompositeDisposable _buttonClicks;
};

} // namespace Corvane::FrameworkUI
