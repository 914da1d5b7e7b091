#include "engine/Serialization.h"

namespace Engine {

std::optional<ReadError> JsonCodec<Color>::Read(const nlohmann::json& json, Color& out) {
    static constexpr const char* expected = "a colour {\"r\", \"g\", \"b\", \"a\"} (0 to 1), [r, g, b, a] or \"#RRGGBB(AA)\"";
    if (json.is_string()) {
        std::string text = json.get<std::string>();
        if (text.size() != 7 && text.size() != 9) return ReadError{"", expected};
        if (text[0] != '#') return ReadError{"", expected};
        unsigned channels[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            try {
                channels[i] = static_cast<unsigned>(std::stoul(text.substr(1 + i * 2, 2), nullptr, 16));
            } catch (...) {
                return ReadError{"", expected};
            }
        }
        out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
        return std::nullopt;
    }
    Color value = out;
    if (json.is_array()) {
        if (json.size() != 3 && json.size() != 4) return ReadError{"", expected};
        float* slots[4] = {&value.r, &value.g, &value.b, &value.a};
        value.a = 1.0f;
        for (size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) return ReadError{"", expected};
            *slots[i] = json[i].get<float>();
        }
        out = value;
        return std::nullopt;
    }
    if (!json.is_object()) return ReadError{"", expected};
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        float* slot = key == "r" ? &value.r : key == "g" ? &value.g : key == "b" ? &value.b : key == "a" ? &value.a : nullptr;
        if (!slot) return ReadError{key, expected};
        if (!it->is_number()) return ReadError{key, "a number"};
        *slot = it->get<float>();
    }
    out = value;
    return std::nullopt;
}

} // namespace Engine
