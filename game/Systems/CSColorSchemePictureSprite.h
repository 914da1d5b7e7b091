#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "framework/Core/ECS/OnComponentSystem.h"
#include "game/Components/CColorSchemePictureSprite.h"
#include "game/Configs/ColorSchemes.h"

namespace Corvane::Tessaroid::AppManagers {
class MColorSchemes;
}

namespace Corvane::Tessaroid::Systems {

// Gives every registered CColorSchemePictureSprite the sprite of the current colour scheme, at once
// and at every change, for as long as the component stays enabled.
class CSColorSchemePictureSprite : public Ferrokit::Core::ECS::OnComponentSystem<Components::CColorSchemePictureSprite> {
public:
    // Sets the scheme's entry on the component's image and sprite renderer; without an entry it
    // reports so and changes nothing.
    static void Apply(Components::CColorSchemePictureSprite& component, Configs::ColorSchemes scheme);

protected:
    // Resolves the colour-scheme manager (awaited). The framework registers components only once
    // this has completed.
    Async::Task<void> OnSystemEnable() override;
    void OnComponentRegistered(Components::CColorSchemePictureSprite& component) override;

private:
    Engine::Ref<AppManagers::MColorSchemes> _mColorSchemes;
};

} // namespace Corvane::Tessaroid::Systems
