#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "framework/Core/ECS/OnComponentSystem.h"
#include "game/Components/CColorSchemePictureColor.h"
#include "game/Configs/ColorSchemes.h"

namespace Corvane::Tessaroid::AppManagers {
class MColorSchemes;
}

namespace Corvane::Tessaroid::Systems {

// Gives every registered CColorSchemePictureColor the color of the current colour scheme, at once
// and at every change, for as long as the component stays enabled.
class CSColorSchemePictureColor : public Ferrokit::Core::ECS::OnComponentSystem<Components::CColorSchemePictureColor> {
public:
    // Sets the scheme's entry on the component's image and sprite renderer; without an entry it
    // reports so and changes nothing.
    static void Apply(Components::CColorSchemePictureColor& component, Configs::ColorSchemes scheme);

protected:
    // Resolves the colour-scheme manager (awaited). The framework registers components only once
    // this has completed.
    Async::Task<void> OnSystemEnable() override;
    void OnComponentRegistered(Components::CColorSchemePictureColor& component) override;

private:
    Engine::Ref<AppManagers::MColorSchemes> _mColorSchemes;
};

} // namespace Corvane::Tessaroid::Systems
