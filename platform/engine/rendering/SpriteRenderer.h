#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Sprite.h"

#include <memory>
#include <tuple>

namespace Engine {

// Draws a sprite as a flat picture in the scene: a rectangle in its object's XY plane, centred on
// the object, seen from either side. Its size in world units is the texture's size in pixels over
// the sprite's pixels per unit, then the object's scale. Unlit and alpha blended, drawn after the
// opaque meshes from the farthest to the nearest.
class SpriteRenderer final : public Component {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    // Multiplies the texture, alpha included.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Width and height in the object's own units; zero without a sprite or when its texture is missing.
    Vector2 LocalSize() const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("sprite", &SpriteRenderer::_sprite), MakeField("color", &SpriteRenderer::_color),
                          MakeField("flipX", &SpriteRenderer::_flipX), MakeField("flipY", &SpriteRenderer::_flipY),
                          MakeField("enabled", &SpriteRenderer::_enabled)};
    }

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    bool _enabled = true;
};

} // namespace Engine
