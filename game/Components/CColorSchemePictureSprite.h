#pragma once
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/Core/ECS/EntityComponent.h"
#include "game/Components/SchemesSpritesDictionary.h"

#include <tuple>

namespace Corvane::Tessaroid::Components {

// A UI image or 2D sprite whose sprite follows the colour scheme: CSColorSchemePictureSprite gives it
// the entry of the current scheme, now and at every change.
class CColorSchemePictureSprite : public Ferrokit::Core::ECS::EntityComponent<CColorSchemePictureSprite> {
public:
    Engine::Ref<Engine::UI::Image> TargetImage;
    bool ImageVariant = false;
    Engine::Ref<Engine::SpriteRenderer> TargetSpriteRenderer;
    bool SpriteRendererVariant = false;
    SchemesSpritesDictionary SchemesSprites;

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("SchemesSprites", &CColorSchemePictureSprite::SchemesSprites)}; }

protected:
    // Finds the image and the sprite renderer on its own object; with neither it reports so and
    // removes itself (the object stays).
    void OnComponentCreation() override;
};

} // namespace Corvane::Tessaroid::Components
