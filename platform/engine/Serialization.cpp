/*
 * Turns JSON values into booleans, text, vectors and colours and back, and instantiates the number
 * codecs whose code sits in the header. Each Read returns nothing on success, or a ReadError whose
 * path is relative to the value being read; the list, map and object codecs in the header then put
 * their own index, key or field name in front. The three vector codecs share one template and pass
 * it their size, keys and message. Colours have their own reader because they also accept hex
 * text.
 */
#include "engine/Serialization.h"

namespace Engine {

// These pair with the extern template lines in the header, which stop other sources from
// instantiating the same codecs. A type listed there but not here would fail to link.
template struct JsonCodec<int>;
template struct JsonCodec<unsigned>;
template struct JsonCodec<long>;
template struct JsonCodec<unsigned long>;
template struct JsonCodec<float>;
template struct JsonCodec<double>;

nlohmann::json JsonCodec<bool>::Write(bool value) { return value; }

std::optional<ReadError> JsonCodec<bool>::Read(const nlohmann::json& json, bool& out) {
    // Strict on purpose of type: 0, 1 and "true" are refused, and out keeps its value.
    if (!json.is_boolean()) return ReadError{"", "a boolean (true or false)"};
    out = json.get<bool>();
    return std::nullopt;
}

nlohmann::json JsonCodec<std::string>::Write(const std::string& value) { return value; }

std::optional<ReadError> JsonCodec<std::string>::Read(const nlohmann::json& json, std::string& out) {
    if (!json.is_string()) return ReadError{"", "a text"};
    out = json.get<std::string>();
    return std::nullopt;
}

namespace {
// V needs an index operator giving its components in x, y, z, w order. N can be at most 4, the
// number of keys Write has.
template <class V, int N> struct FloatTupleCodec {
    static constexpr const char* kKeys[4] = {"x", "y", "z", "w"};
    static nlohmann::json Write(const V& value) {
        nlohmann::json json = nlohmann::json::object();
        for (int i = 0; i < N; ++i) json[kKeys[i]] = value[i];
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, V& out, const char* const* keys, const char* expected) {
        // An array of any other length falls through to the object test below and is refused there
        // with the expected shape.
        if (json.is_array() && json.size() == N) {
            for (int i = 0; i < N; ++i) {
                if (!json[i].is_number()) return ReadError{"", expected};
                // A wrong type blames the whole vector, but a range error names the component: 2e9
                // in second place gives "[1]", which a field named Offset turns into "Offset.[1]".
                if (!Detail::FitsFloat<float>(json[i])) return ReadError{"[" + std::to_string(i) + "]", Detail::kFloatRange};
                out[i] = json[i].get<float>();
            }
            return std::nullopt;
        }
        if (!json.is_object()) return ReadError{"", expected};
        for (int i = 0; i < N; ++i) {
            auto found = json.find(keys[i]);
            if (found == json.end()) continue; // a missing component keeps its value
            if (!found->is_number()) return ReadError{"", expected};
            if (!Detail::FitsFloat<float>(*found)) return ReadError{keys[i], Detail::kFloatRange};
            out[i] = found->get<float>();
        }
        // Missing keys are allowed, so a misspelt one would go unnoticed without this pass: {"x":
        // 1, "q": 2} is refused with path "q".
        for (auto it = json.begin(); it != json.end(); ++it) {
            bool known = false;
            for (int i = 0; i < N; ++i) known = known || it.key() == keys[i];
            if (!known) return ReadError{it.key(), expected};
        }
        return std::nullopt;
    }
};
} // namespace

nlohmann::json JsonCodec<Vector2>::Write(const Vector2& v) { return FloatTupleCodec<Vector2, 2>::Write(v); }
std::optional<ReadError> JsonCodec<Vector2>::Read(const nlohmann::json& json, Vector2& out) {
    static const char* keys[] = {"x", "y"};
    return FloatTupleCodec<Vector2, 2>::Read(json, out, keys, "a 2D vector {\"x\", \"y\"} or [x, y]");
}
nlohmann::json JsonCodec<Vector3>::Write(const Vector3& v) { return FloatTupleCodec<Vector3, 3>::Write(v); }
std::optional<ReadError> JsonCodec<Vector3>::Read(const nlohmann::json& json, Vector3& out) {
    static const char* keys[] = {"x", "y", "z"};
    return FloatTupleCodec<Vector3, 3>::Read(json, out, keys, "a 3D vector {\"x\", \"y\", \"z\"} or [x, y, z]");
}
nlohmann::json JsonCodec<Vector4>::Write(const Vector4& v) { return FloatTupleCodec<Vector4, 4>::Write(v); }
std::optional<ReadError> JsonCodec<Vector4>::Read(const nlohmann::json& json, Vector4& out) {
    static const char* keys[] = {"x", "y", "z", "w"};
    return FloatTupleCodec<Vector4, 4>::Read(json, out, keys, "a 4D vector");
}

nlohmann::json JsonCodec<Color>::Write(const Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

std::optional<ReadError> JsonCodec<Color>::Read(const nlohmann::json& json, Color& out) {
    static constexpr const char* expected = "a colour {\"r\", \"g\", \"b\", \"a\"} (0 to 1), [r, g, b, a] or \"#RRGGBB(AA)\"";
    if (json.is_string()) {
        std::string text = json.get<std::string>();
        // One '#' plus three or four pairs of digits.
        if (text.size() != 7 && text.size() != 9) return ReadError{"", expected};
        if (text[0] != '#') return ReadError{"", expected};
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned channels[4] = {0, 0, 0, 255};
        // Pair i starts at 1 + 2i. "#FF8000" has (7 - 1) / 2 = 3 pairs, 255, 128 and 0, which
        // become about 1, 0.502 and 0.
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            try {
                channels[i] = static_cast<unsigned>(std::stoul(text.substr(1 + i * 2, 2), nullptr, 16));
            } catch (...) {
                // stoul throws when it finds nothing to convert, as in "GG"; callers get a
                // ReadError instead of the exception.
                return ReadError{"", expected};
            }
        }
        out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
        return std::nullopt;
    }
    // Work on a copy, so an error halfway through leaves out as it was.
    Color value = out;
    if (json.is_array()) {
        if (json.size() != 3 && json.size() != 4) return ReadError{"", expected};
        float* slots[4] = {&value.r, &value.g, &value.b, &value.a};
        // A three-element array means opaque, whatever alpha out had. The object form differs:
        // without "a" it keeps the old alpha.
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
        // A null slot marks an unknown key; {"r": 0.5} changes red alone.
        float* slot = key == "r" ? &value.r : key == "g" ? &value.g : key == "b" ? &value.b : key == "a" ? &value.a : nullptr;
        if (!slot) return ReadError{key, expected};
        if (!it->is_number()) return ReadError{key, "a number"};
        *slot = it->get<float>();
    }
    out = value;
    return std::nullopt;
}

} // namespace Engine
