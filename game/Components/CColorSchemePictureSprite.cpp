/*
 * Caches the image and sprite renderer of its own object at creation, with a flag for each telling
 * whether it exists.
 */
#include "game/Components/CColorSchemePictureSprite.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

namespace Corvane::Tessaroid::Components {

void CColorSchemePictureSprite::OnComponentCreation() {
    TargetImage = GetComponent<Engine::UI::Image>();
    ImageVariant = TargetImage.Get() != nullptr;
    TargetSpriteRenderer = GetComponent<Engine::SpriteRenderer>();
    SpriteRendererVariant = TargetSpriteRenderer.Get() != nullptr;
    // Either one is sufficient; the error and the removal below happen only when both lookups gave
    // null.
    if (ImageVariant || SpriteRendererVariant) return;
    Engine::Debug::LogError("[" + Engine::ShortTypeNameOf<CColorSchemePictureSprite>() + "]: " + GetGameObject().Name() +
                            " doesn't contain either Image nor SpriteRenderer component!");
    Engine::Object::Destroy(this);
}

} // namespace Corvane::Tessaroid::Components
