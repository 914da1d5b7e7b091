#pragma once
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/assets/Asset.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Surface settings shared by every renderer that points at the same material object: a colour, an
// optional texture, named float properties (for example a blur radius "_Size") and named colour
// properties (for example the gradient of a sky, see RenderSettings).
class Material final : public Asset {
public:
    Material() = default;
    explicit Material(Color color) : _color(color) {}

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string assetPath) { _mainTexture = std::move(assetPath); }
    float GetFloat(std::string_view name) const {
        auto found = _floats.find(std::string(name));
        return found != _floats.end() ? found->second : 0.0f;
    }
    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    bool HasFloat(std::string_view name) const { return _floats.count(std::string(name)) != 0; }
    // A colour property; white when it was never set, so an unset tint leaves a colour unchanged.
    Color GetColorProperty(std::string_view name) const {
        auto found = _colors.find(std::string(name));
        return found != _colors.end() ? found->second : Color::White();
    }
    void SetColorProperty(std::string_view name, const Color& value) { _colors[std::string(name)] = value; }
    bool HasColorProperty(std::string_view name) const { return _colors.count(std::string(name)) != 0; }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("color", &Material::_color), MakeField("mainTexture", &Material::_mainTexture),
                          MakeField("floats", &Material::_floats), MakeField("colors", &Material::_colors)};
    }

private:
    Color _color = Color::White();
    std::string _mainTexture;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
};

} // namespace Engine
