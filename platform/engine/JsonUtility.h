#pragma once
#include "engine/Serialization.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// An object's serialized fields to and from a JSON object.
class JsonUtility {
public:
    template <class T> static std::string ToJson(const T& value) { return JsonText(JsonCodec<T>::Write(value)); }

    // Builds a T from the text; empty when the text is not JSON or does not fit T (`error` says why).
    template <class T> static std::optional<T> FromJson(std::string_view text, ReadError* error = nullptr) {
        T value{};
        if (!FromJsonOverwrite(text, value, error)) return std::nullopt;
        return value;
    }

    // Fills the fields the text names into an existing object; false (object unchanged) on failure.
    template <class T> static bool FromJsonOverwrite(std::string_view text, T& value, ReadError* error = nullptr) {
        nlohmann::json json = ParseJsonText(text);
        if (json.is_discarded()) {
            if (error) *error = {"", "valid JSON text"};
            return false;
        }
        T copy = value;
        if (auto failure = JsonCodec<T>::Read(json, copy)) {
            if (error) *error = *failure;
            return false;
        }
        value = std::move(copy);
        return true;
    }
};

} // namespace Engine
