/*
 * Converts colours to eight hex digits and parses them from hex text or a fixed table of names.
 * Text starting with # must have 3, 4, 6 or 8 hex digits, with full alpha when none is given;
 * other text is looked up by name, ignoring letter case. Unrecognised text gives nullopt. The
 * formatter writes no #, so TryParse needs one put in front of its output.
 */
#include "framework/Modules/Data/HtmlColor.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace Ferrokit::Modules::Data {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

constexpr std::array<std::pair<std::string_view, uint32_t>, 22> kNamed{{
    {"red", 0xFF0000FF},     {"cyan", 0x00FFFFFF},  {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF}, {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"black", 0x000000FF},   {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},  {"maroon", 0x800000FF},
    {"green", 0x008000FF},   {"olive", 0x808000FF},  {"navy", 0x000080FF},   {"teal", 0x008080FF},
    {"aqua", 0x00FFFFFF},    {"magenta", 0xFF00FFFF},
}};

// Red is in the highest byte and alpha in the lowest, so 0xFFA500FF gives 1, 165/255, 0 and 1.
Engine::Color FromRgba(uint32_t rgba) {
    return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
            (rgba & 0xFF) / 255.0f};
}

} // namespace

std::string HtmlColor::ToHtmlStringRGBA(const Engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

std::optional<Engine::Color> HtmlColor::TryParse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        for (auto [name, rgba] : kNamed)
            if (name == lower) return FromRgba(rgba);
        return std::nullopt;
    }
    std::string_view digits = text.substr(1);
    // Every digit is checked here, so HexDigit's -1 never enters the arithmetic below.
    for (char c : digits)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]); };
    // Multiplying by 17 repeats the digit: A is 10, giving 170, or AA.
    auto single = [&](size_t i) { return HexDigit(digits[i]) * 17; };
    int r, g, b, a = 255;
    switch (digits.size()) {
    case 3:
    case 4:
        r = single(0), g = single(1), b = single(2);
        if (digits.size() == 4) a = single(3);
        break;
    case 6:
    case 8:
        r = pair(0), g = pair(2), b = pair(4);
        if (digits.size() == 8) a = pair(6);
        break;
    default: return std::nullopt;
    }
    return Engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

} // namespace Ferrokit::Modules::Data
