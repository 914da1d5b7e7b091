#pragma once
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/Core/ECS/EntityComponent.h"
#include "game/Components/SchemesColorsDictionary.h"

#include <tuple>

namespace Corvane::Tessaroid::Components {

// A UI image or 2D sprite whose colour follows the colour scheme: CSColorSchemePictureColor gives it
// the entry of the current scheme, now and at every change.
class CColorSchemePictureColor : public Ferrokit::Core::ECS::EntityComponent<CColorSchemePictureColor> {
public:
    Engine::Ref<Engine::UI::Image> TargetImage;
    bool ImageVariant = false;
    Engine::Ref<Engine::SpriteRenderer> TargetSpriteRenderer;
    bool SpriteRendererVariant = false;
    SchemesColorsDictionary SchemesColors;

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("SchemesColors", &CColorSchemePictureColor::SchemesColors)}; }

protected:
    // Finds the image and the sprite renderer on its own object; with neither it reports so and
    // removes itself (the object stays).
    void OnComponentCreation() override;
};

} // namespace Corvane::Tessaroid::Components
