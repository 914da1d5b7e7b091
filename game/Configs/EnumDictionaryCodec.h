#pragma once
#include "engine/Serialization.h"
#include "game/Configs/EnumDictionary.h"

#include <string>

// How a EnumDictionary reads and writes in data files. Included where the configuration types are
// registered or their values are written back, so that declaring one needs no JSON.

template <class Key, class Value> struct Engine::JsonCodec<Corvane::Tessaroid::Configs::EnumDictionary<Key, Value>> {
    using Dictionary = Corvane::Tessaroid::Configs::EnumDictionary<Key, Value>;

    static nlohmann::json Write(const Dictionary& dictionary) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, value] : dictionary.Entries()) json[std::string(EnumName(key))] = JsonCodec<Value>::Write(value);
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, Dictionary& out) {
        if (!json.is_object()) return ReadError{"", "an object from value names to entries"};
        Dictionary read;
        for (auto it = json.begin(); it != json.end(); ++it) {
            Key key{};
            if (auto error = JsonCodec<Key>::Read(nlohmann::json(it.key()), key)) {
                error->FieldPath = it.key();
                return error;
            }
            Value value{};
            if (auto error = JsonCodec<Value>::Read(it.value(), value)) {
                Detail::Prefix(*error, it.key());
                return error;
            }
            read.Set(key, std::move(value));
        }
        out = std::move(read);
        return std::nullopt;
    }
};
