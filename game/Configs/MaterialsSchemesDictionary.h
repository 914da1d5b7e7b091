#pragma once
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemes.h"

#include <map>
#include <memory>
#include <string>

namespace Corvane::Tessaroid::Configs {

// The look of each colour scheme. A scheme without an entry (or with an empty one) is valid and
// simply has no look.
class MaterialsSchemesDictionary {
public:
    // The look of `scheme`; null when it has none.
    const ColorScheme* Find(ColorSchemes scheme) const {
        auto found = _entries.find(scheme);
        return found != _entries.end() ? found->second.get() : nullptr;
    }
    bool ContainsKey(ColorSchemes scheme) const { return Find(scheme) != nullptr; }
    void Set(ColorSchemes scheme, std::shared_ptr<ColorScheme> look) { _entries[scheme] = std::move(look); }
    void Remove(ColorSchemes scheme) { _entries.erase(scheme); }
    int Count() const { return static_cast<int>(_entries.size()); }

    const std::map<ColorSchemes, std::shared_ptr<ColorScheme>>& Entries() const { return _entries; }

private:
    std::map<ColorSchemes, std::shared_ptr<ColorScheme>> _entries;
};

} // namespace Corvane::Tessaroid::Configs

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
