#pragma once
#include "engine/EnumInfo.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine::UI {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle, optionally showing a sprite (stretched, nine-sliced by the sprite's border,
// or filled up to `FillAmount` for progress bars). A material replaces the default UI surface: the
// blur material blurs whatever is drawn beneath the image by its "_Size" radius.
class Image final : public Graphic {
public:
    ~Image() override;
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0 fills from the left (or bottom, or top of the circle), 1 from the right (or top).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return _preserveAspect; }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("color", &Image::_color), MakeField("raycastTarget", &Image::_raycastTarget),
                          MakeField("sprite", &Image::_sprite), MakeField("material", &Image::_material),
                          MakeField("type", &Image::_type), MakeField("fillMethod", &Image::_fillMethod),
                          MakeField("fillOrigin", &Image::_fillOrigin), MakeField("fillAmount", &Image::_fillAmount),
                          MakeField("preserveAspect", &Image::_preserveAspect)};
    }

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Material> _material;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace Engine::UI

TESSAROID_ENUM(Engine::UI::ImageType, Simple, Sliced, Filled)
TESSAROID_ENUM(Engine::UI::FillMethod, Horizontal, Vertical, Radial360)
