#pragma once
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/assets/Asset.h"

#include <string>

namespace Engine {

// A picture for images and sprite renderers: a texture (a PNG under the assets folder) or one of the
// renderer's built-in shapes, with a border in pixels that stays unscaled when an image is sliced.
// Built-in shapes ("builtin/Sprite/White", "builtin/Sprite/RoundedRect", "builtin/Sprite/Circle")
// need no file.
class Sprite final : public Asset {
public:
    // Paths of the built-in shapes; each is also the key of its picture in the UI textures.
    static constexpr const char* kWhite = "builtin/Sprite/White";
    static constexpr const char* kRoundedRect = "builtin/Sprite/RoundedRect";
    static constexpr const char* kCircle = "builtin/Sprite/Circle";

    Sprite() = default;
    explicit Sprite(std::string texture) : _texture(std::move(texture)) {}

    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string path) { _texture = std::move(path); }
    // Left, bottom, right, top, in texture pixels.
    const Vector4& Border() const { return _border; }
    void SetBorder(const Vector4& border) { _border = border; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("texture", &Sprite::_texture), MakeField("border", &Sprite::_border),
                          MakeField("pixelsPerUnit", &Sprite::_pixelsPerUnit)};
    }

private:
    std::string _texture;
    Vector4 _border{0, 0, 0, 0};
    float _pixelsPerUnit = 100.0f;
};

} // namespace Engine
