#pragma once
#include "engine/EnumInfo.h"
#include "engine/Math.h"
#include "engine/JsonCodecFwd.h"
#include "engine/SerializedField.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Engine {

namespace Detail {
template <class T> std::string ExpectedNameOf();
// Authored reals are tuning values: far above this they only break what they tune (a speed that
// makes a body leave the world in one step), and above the float range they become infinite.
inline constexpr double kLargestAuthoredReal = 1e9;
inline constexpr const char* kFloatRange = "a finite number between -1e9 and 1e9";
template <class T> bool FitsFloat(const nlohmann::json& json) {
    const double value = json.get<double>();
    return std::isfinite(value) && value >= -kLargestAuthoredReal && value <= kLargestAuthoredReal;
}
inline void Prefix(ReadError& error, std::string_view name) {
    error.FieldPath = error.FieldPath.empty() ? std::string(name) : std::string(name) + "." + error.FieldPath;
}
} // namespace Detail

// The codecs of the common field types are defined in Serialization.cpp (the number ones are
// instantiated there for the types fields use), so that the sources that register types do not each
// compile the JSON code again.
// JSON text to values and back. Compiled once, in JsonText.cpp: the parser and the writer are the
// heaviest parts of the JSON library to compile. ParseJsonText gives a discarded value
// (is_discarded()) for text that is not JSON; ParseJsonTextOrThrow throws nlohmann::json::exception,
// whose message says where and why.
nlohmann::json ParseJsonText(std::string_view text);
nlohmann::json ParseJsonTextOrThrow(std::string_view text);
// `indent` below 0 writes everything on one line.
std::string JsonText(const nlohmann::json& json, int indent = -1);

template <> struct JsonCodec<bool> {
    static nlohmann::json Write(bool value);
    static std::optional<ReadError> Read(const nlohmann::json& json, bool& out);
};

template <class T> struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json Write(T value) { return value; }
    static std::optional<ReadError> Read(const nlohmann::json& json, T& out);
};

// Defined out of the class, so not inline: the types instantiated in Serialization.cpp are not
// compiled again wherever a field of theirs is registered.
template <class T>
std::optional<ReadError> JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Read(const nlohmann::json& json,
                                                                                                                  T& out) {
    if (!json.is_number_integer()) return ReadError{"", "an integer"};
    // Unsigned JSON numbers are read as such: above the largest signed one they would wrap.
    if (json.is_number_unsigned()) {
        auto wide = json.get<unsigned long long>();
        if (wide > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return ReadError{"", "an integer in range"};
        out = static_cast<T>(wide);
        return std::nullopt;
    }
    auto wide = json.get<long long>();
    if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (wide > 0 && static_cast<unsigned long long>(wide) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        return ReadError{"", "an integer in range"};
    out = static_cast<T>(wide);
    return std::nullopt;
}

template <class T> struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static nlohmann::json Write(T value) { return value; }
    static std::optional<ReadError> Read(const nlohmann::json& json, T& out);
};

template <class T>
std::optional<ReadError> JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::Read(const nlohmann::json& json, T& out) {
    if (!json.is_number()) return ReadError{"", "a number"};
    if (!Detail::FitsFloat<T>(json)) return ReadError{"", Detail::kFloatRange};
    out = json.get<T>();
    return std::nullopt;
}

extern template struct JsonCodec<int>;
extern template struct JsonCodec<unsigned>;
extern template struct JsonCodec<long>;
extern template struct JsonCodec<unsigned long>;
extern template struct JsonCodec<float>;
extern template struct JsonCodec<double>;

template <> struct JsonCodec<std::string> {
    static nlohmann::json Write(const std::string& value);
    static std::optional<ReadError> Read(const nlohmann::json& json, std::string& out);
};

template <> struct JsonCodec<Vector2> {
    static nlohmann::json Write(const Vector2& v);
    static std::optional<ReadError> Read(const nlohmann::json& json, Vector2& out);
};
template <> struct JsonCodec<Vector3> {
    static nlohmann::json Write(const Vector3& v);
    static std::optional<ReadError> Read(const nlohmann::json& json, Vector3& out);
};
template <> struct JsonCodec<Vector4> {
    static nlohmann::json Write(const Vector4& v);
    static std::optional<ReadError> Read(const nlohmann::json& json, Vector4& out);
};
template <> struct JsonCodec<Color> {
    static nlohmann::json Write(const Color& c);
    static std::optional<ReadError> Read(const nlohmann::json& json, Color& out);
};

template <class T> struct JsonCodec<std::vector<T>> {
    static nlohmann::json Write(const std::vector<T>& values) {
        nlohmann::json json = nlohmann::json::array();
        for (const T& value : values) json.push_back(JsonCodec<T>::Write(value));
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, std::vector<T>& out) {
        if (!json.is_array()) return ReadError{"", "a list"};
        std::vector<T> values(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            if (auto error = JsonCodec<T>::Read(json[i], values[i])) {
                Detail::Prefix(*error, "[" + std::to_string(i) + "]");
                return error;
            }
        out = std::move(values);
        return std::nullopt;
    }
};

template <class T> struct JsonCodec<std::map<std::string, T>> {
    static nlohmann::json Write(const std::map<std::string, T>& values) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, value] : values) json[key] = JsonCodec<T>::Write(value);
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, std::map<std::string, T>& out) {
        if (!json.is_object()) return ReadError{"", "an object of keyed values"};
        std::map<std::string, T> values;
        for (auto it = json.begin(); it != json.end(); ++it)
            if (auto error = JsonCodec<T>::Read(it.value(), values[it.key()])) {
                Detail::Prefix(*error, it.key());
                return error;
            }
        out = std::move(values);
        return std::nullopt;
    }
};

// Enumerations by name ("Random", "Loop"); numbers are refused so that data stays readable.
template <ReflectedEnum T> struct JsonCodec<T> {
    static nlohmann::json Write(T value) { return std::string(EnumName(value)); }
    static std::optional<ReadError> Read(const nlohmann::json& json, T& out) {
        auto expected = [] {
            std::string names;
            for (std::string_view name : EnumInfo<T>::Names) names += (names.empty() ? "" : ", ") + std::string(name);
            return "one of " + names;
        };
        if (!json.is_string()) return ReadError{"", expected()};
        auto parsed = EnumParse<T>(json.get<std::string>());
        if (!parsed) return ReadError{"", expected()};
        out = *parsed;
        return std::nullopt;
    }
};

// Serializable types: a JSON object with one key per serialized field. A missing key keeps the
// field's default; an unknown key is refused (it is almost always a misspelt field).
template <Serializable T> struct JsonCodec<T> {
    static nlohmann::json Write(const T& value) {
        nlohmann::json json = nlohmann::json::object();
        std::apply([&](const auto&... field) { ((json[std::string(field.Name)] = JsonCodec<std::decay_t<decltype(value.*(field.Pointer))>>::Write(value.*(field.Pointer))), ...); },
                   T::SerializedFields());
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, T& out) {
        if (!json.is_object()) return ReadError{"", "an object"};
        std::optional<ReadError> error;
        auto fields = T::SerializedFields();
        for (auto it = json.begin(); it != json.end() && !error; ++it) {
            bool known = false;
            std::apply([&](const auto&... field) { ((known = known || field.Name == it.key()), ...); }, fields);
            if (!known) error = ReadError{it.key(), "no such field"};
        }
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        if (error) return;
                        auto found = json.find(std::string(field.Name));
                        if (found == json.end()) return;
                        using Member = std::decay_t<decltype(out.*(field.Pointer))>;
                        if (auto fieldError = JsonCodec<Member>::Read(*found, out.*(field.Pointer))) {
                            Detail::Prefix(*fieldError, field.Name);
                            error = fieldError;
                        }
                    }(),
                    ...);
            },
            fields);
        return error;
    }
};

} // namespace Engine
