/*
 * Turns the text form of a phone screen into a range-checked profile, and maps that profile's safe
 * rectangle onto a drawable of another size. Parsing cuts the text at the first comma, then the
 * screen part at '@' and 'x', and hands the pieces to strict number readers that accept a piece
 * only as a whole. The first piece that fails ends the parse with the expected form and what was
 * wrong.
 */
#include "engine/window/DeviceProfile.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

constexpr const char* kForm = "a device as WIDTHxHEIGHT@DENSITY[,safe=X,Y,W,H] (for example 1080x2400@3,safe=0,120,1080,2160)";

// A whole number that fills `text` exactly.
bool ParseInt(std::string_view text, int& out) {
    // from_chars would accept a minus sign, so it is refused here; later range checks rely on
    // parsed numbers never being negative.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // For "12px" from_chars stops at 'p' without an error, so the end pointer must be compared
    // too. A number too large for int comes back as an error.
    return error == std::errc() && end == text.data() + text.size();
}

// A decimal such as "3" or "2.75". Read digit by digit: the web toolchain's library has no
// from_chars for floating point.
bool ParseDecimal(std::string_view text, float& out) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Both ".5" and "3." are refused: digits are needed on each side of a point, six at most.
    if (whole.empty() || whole.size() > 6 || (point != std::string_view::npos && (fraction.empty() || fraction.size() > 6)))
        return false;
    double value = 0.0;
    for (char c : whole) {
        if (c < '0' || c > '9') return false;
        value = value * 10.0 + (c - '0');
    }
    // For "2.75" the whole part gives 2, then 7 * 0.1 and 5 * 0.01 are added.
    double scale = 0.1;
    for (char c : fraction) {
        if (c < '0' || c > '9') return false;
        value += (c - '0') * scale;
        scale /= 10.0;
    }
    out = static_cast<float>(value);
    return true;
}

// Keeps empty pieces, so "1,,2" gives three parts and an empty text gives one. A missing number
// therefore still counts as a part and is refused when it is read.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

bool DeviceProfile::ParseSize(std::string_view text, int& width, int& height) {
    const size_t by = text.find('x');
    // The npos test must come first, since by + 1 would wrap to 0. A second 'x' lands in the
    // height and fails there; width may already have been written by then.
    return by != std::string_view::npos && ParseInt(text.substr(0, by), width) && ParseInt(text.substr(by + 1), height);
}

ReadResult<DeviceProfile> DeviceProfile::Parse(std::string_view text) {
    using Result = ReadResult<DeviceProfile>;
    auto wrong = [&](const std::string& what) { return Result::Failure(fmt::format("{}, but {}", kForm, what)); };
    if (text.empty()) return wrong("it is empty");
    DeviceProfile device;
    const size_t comma = text.find(',');
    const std::string_view screen = text.substr(0, comma);
    const size_t at = screen.find('@');
    const size_t by = screen.find('x');
    if (by == std::string_view::npos || at == std::string_view::npos || by > at)
        return wrong(Quoted(screen) + " is not WIDTHxHEIGHT@DENSITY");
    if (!ParseSize(screen.substr(0, at), device.Width, device.Height))
        return wrong("the size " + Quoted(screen.substr(0, at)) + " is not two whole numbers");
    if (device.Width < 1 || device.Height < 1 || device.Width > kMaxSide || device.Height > kMaxSide)
        return wrong("the size " + Quoted(screen.substr(0, at)) + " is outside 1 to " + std::to_string(kMaxSide) + " pixels a side");
    if (!ParseDecimal(screen.substr(at + 1), device.Density) || device.Density < 0.5f || device.Density > kMaxDensity)
        return wrong("the density " + Quoted(screen.substr(at + 1)) + " is not a number from 0.5 to 8");
    // Without a safe part the whole screen is safe, and the early return below hands back these
    // values.
    device.SafeX = 0;
    device.SafeY = 0;
    device.SafeWidth = device.Width;
    device.SafeHeight = device.Height;
    if (comma == std::string_view::npos) return device;

    const std::string_view rest = text.substr(comma + 1);
    constexpr std::string_view kSafe = "safe=";
    // A text ending in a comma leaves `rest` empty and fails here; substr past a short text just
    // gives a shorter view.
    if (rest.substr(0, kSafe.size()) != kSafe) return wrong(Quoted(rest) + " is not safe=X,Y,W,H");
    const std::vector<std::string_view> numbers = Split(rest.substr(kSafe.size()), ',');
    int values[4] = {};
    if (numbers.size() != 4) return wrong("the safe area " + Quoted(rest) + " does not have four numbers");
    for (size_t i = 0; i < 4; ++i)
        if (!ParseInt(numbers[i], values[i])) return wrong("the safe area's " + Quoted(numbers[i]) + " is not a whole number");
    device.SafeX = values[0];
    device.SafeY = values[1];
    device.SafeWidth = values[2];
    device.SafeHeight = values[3];
    if (device.SafeWidth < 1 || device.SafeHeight < 1) return wrong("the safe area is empty");
    // The sums are widened because X or Y can be as large as an int holds. In the example form,
    // 120 + 2160 = 2280 fits in 2400.
    if (static_cast<long long>(device.SafeX) + device.SafeWidth > device.Width ||
        static_cast<long long>(device.SafeY) + device.SafeHeight > device.Height)
        return wrong("the safe area " + Quoted(rest.substr(kSafe.size())) + " reaches outside the " + std::to_string(device.Width) +
                     "x" + std::to_string(device.Height) + " screen");
    return device;
}

// Scales each axis separately and flips Y from the top edge to the bottom one. For 1080x2400 with
// safe 0,120,1080,2160 the bottom gap is 2400 - 120 - 2160 = 120; on a 540x1200 drawable that
// becomes a rectangle at 0,60 of 540x1080. A profile without a size scales by 1.
Rect DeviceProfile::SafeAreaOn(int width, int height) const {
    const float sx = Width > 0 ? static_cast<float>(width) / static_cast<float>(Width) : 1.0f;
    const float sy = Height > 0 ? static_cast<float>(height) / static_cast<float>(Height) : 1.0f;
    const float bottom = static_cast<float>(Height - SafeY - SafeHeight);
    return Rect{static_cast<float>(SafeX) * sx, bottom * sy, static_cast<float>(SafeWidth) * sx, static_cast<float>(SafeHeight) * sy};
}

} // namespace Engine
