/*
 * Converts freeze flags to and from JSON, as a single name or an array of names. Both directions
 * rely on the enum's name table. Reading merges array entries with OR, and a failed read names the
 * offending element.
 */
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/Serialization.h"

#include <string>

namespace Engine {
namespace {

std::string Expected() {
    std::string names;
    for (std::string_view name : EnumInfo<RigidbodyConstraints>::Names) names += (names.empty() ? "" : ", ") + std::string(name);
    return "one of " + names + ", or a list of them";
}

std::optional<RigidbodyConstraints> Parse(const nlohmann::json& json) {
    if (!json.is_string()) return std::nullopt;
    return EnumParse<RigidbodyConstraints>(json.get<std::string>());
}

} // namespace

nlohmann::json JsonCodec<RigidbodyConstraints>::Write(RigidbodyConstraints value) {
    // A combination that has its own name is written as one string, so all three position flags
    // become "FreezePosition".
    if (std::string_view name = EnumName(value); !name.empty()) return std::string(name);
    nlohmann::json flags = nlohmann::json::array();
    for (RigidbodyConstraints flag : EnumValues<RigidbodyConstraints>()) {
        const auto bits = static_cast<uint8_t>(flag);
        // Only single-bit flags pass, so None and combined names are skipped: FreezePositionY |
        // FreezeRotation (4 + 112 = 116) yields four names.
        if ((bits & (bits - 1)) == 0 && bits != 0 && HasAll(value, flag)) flags.push_back(std::string(EnumName(flag)));
    }
    return flags;
}

std::optional<ReadError> JsonCodec<RigidbodyConstraints>::Read(const nlohmann::json& json, RigidbodyConstraints& out) {
    if (auto single = Parse(json)) {
        out = *single;
        return std::nullopt;
    }
    if (!json.is_array()) return ReadError{"", Expected()};
    RigidbodyConstraints combined = RigidbodyConstraints::None;
    for (size_t i = 0; i < json.size(); ++i) {
        auto flag = Parse(json[i]);
        if (!flag) return ReadError{"[" + std::to_string(i) + "]", Expected()};
        combined = combined | *flag;
    }
    // Assigned only once every element has parsed, so an error leaves `out` untouched; an empty
    // array gives None.
    out = combined;
    return std::nullopt;
}

} // namespace Engine
