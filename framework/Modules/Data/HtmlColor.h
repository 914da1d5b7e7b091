#pragma once
#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ferrokit::Modules::Data {

// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the common colour names.
class HtmlColor {
public:
    // Eight upper-case hexadecimal digits RRGGBBAA, each channel scaled from 0..1 to 0..255.
    static std::string ToHtmlStringRGBA(const Engine::Color& color);
    static std::optional<Engine::Color> TryParse(std::string_view text);
};

} // namespace Ferrokit::Modules::Data
