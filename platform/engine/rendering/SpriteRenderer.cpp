/*
 * Derives a sprite's unscaled size from its texture, which may be loaded by this call.
 */
#include "engine/rendering/SpriteRenderer.h"

#include "engine/rendering/UiTextureRegistry.h"

namespace Engine {

Vector2 SpriteRenderer::LocalSize() const {
    if (!_sprite || _sprite->Texture().empty()) return Vector2(0.0f);
    const Rendering::UiImagePixels* texture = Rendering::UiTextureRegistry::FindOrLoad(_sprite->Texture());
    if (!texture || texture->Width <= 0 || texture->Height <= 0) return Vector2(0.0f);
    // Guards the division against zero or negative values. A 200 by 50 texture at 100 pixels per
    // unit measures 2 by 0.5.
    const float pixelsPerUnit = _sprite->PixelsPerUnit() > 0.0f ? _sprite->PixelsPerUnit() : 100.0f;
    return Vector2(static_cast<float>(texture->Width), static_cast<float>(texture->Height)) / pixelsPerUnit;
}

} // namespace Engine
