/*
 * Looks up the drawable parts on its own object once, at creation, and records in two flags which
 * were found.
 */
#include "game/Components/CColorSchemePictureColor.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

namespace Corvane::Tessaroid::Components {

void CColorSchemePictureColor::OnComponentCreation() {
    TargetImage = GetComponent<Engine::UI::Image>();
    ImageVariant = TargetImage.Get() != nullptr;
    TargetSpriteRenderer = GetComponent<Engine::SpriteRenderer>();
    SpriteRendererVariant = TargetSpriteRenderer.Get() != nullptr;
    // One of the two is enough, and both flags can be true at once, so neither excludes the other.
    if (ImageVariant || SpriteRendererVariant) return;
    Engine::Debug::LogError("[" + Engine::ShortTypeNameOf<CColorSchemePictureColor>() + "]: " + GetGameObject().Name() +
                            " doesn't contain either Image nor SpriteRenderer component!");
    Engine::Object::Destroy(this);
}

} // namespace Corvane::Tessaroid::Components
