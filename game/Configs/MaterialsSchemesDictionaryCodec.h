#pragma once
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "game/Configs/MaterialsSchemesDictionary.h"

#include <string>

// How a MaterialsSchemesDictionary reads and writes in data files. Included where the configuration
// types are registered, so that declaring one needs no JSON.

// Read from an object keyed by scheme name: {"ColorScheme1": "configs/ColorSchemes/Day.json", ...}.
template <> struct Engine::JsonCodec<Corvane::Tessaroid::Configs::MaterialsSchemesDictionary> {
    using Dictionary = Corvane::Tessaroid::Configs::MaterialsSchemesDictionary;
    using Schemes = Corvane::Tessaroid::Configs::ColorSchemes;
    using Look = std::shared_ptr<Corvane::Tessaroid::Configs::ColorScheme>;

    static nlohmann::json Write(const Dictionary& dictionary) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [scheme, look] : dictionary.Entries())
            json[std::string(EnumName(scheme))] = JsonCodec<Look>::Write(look);
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, Dictionary& out) {
        if (!json.is_object()) return ReadError{"", "an object from colour scheme names to scheme assets"};
        Dictionary read;
        for (auto it = json.begin(); it != json.end(); ++it) {
            Schemes scheme{};
            if (auto error = JsonCodec<Schemes>::Read(nlohmann::json(it.key()), scheme)) {
                error->FieldPath = it.key();
                return error;
            }
            Look look;
            if (auto error = JsonCodec<Look>::Read(it.value(), look)) {
                Detail::Prefix(*error, it.key());
                return error;
            }
            read.Set(scheme, std::move(look));
        }
        out = std::move(read);
        return std::nullopt;
    }
};
