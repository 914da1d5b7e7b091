#include "engine/assets/AssetCodecs.h"

namespace Engine::Detail {

nlohmann::json WriteAssetPath(const Asset* asset) {
    if (!asset) return nullptr;
    return asset->AssetPath();
}

std::optional<ReadError> ReadAssetField(const nlohmann::json& json, std::type_index expected, const std::string& expectedName,
                                        std::function<bool(const Asset&)> isExpected, std::shared_ptr<Asset>& out) {
    out.reset();
    if (json.is_null()) return std::nullopt;
    if (!json.is_string()) return ReadError{"", "an asset path (text) of a " + expectedName};
    std::string problem;
    out = LoadAssetForField(json.get<std::string>(), expected, expectedName, std::move(isExpected), &problem);
    if (!out) return ReadError{"", problem, problem.empty()};
    return std::nullopt;
}

std::optional<ReadError> ReadReferenceText(const nlohmann::json& json, std::string& path, std::string& componentType) {
    if (json.is_string()) {
        path = json.get<std::string>();
        return std::nullopt;
    }
    if (json.is_object() && json.contains("object") && json["object"].is_string()) {
        path = json["object"].get<std::string>();
        if (json.contains("component")) {
            if (!json["component"].is_string()) return ReadError{"component", "a component type name"};
            componentType = json["component"].get<std::string>();
        }
        return std::nullopt;
    }
    return ReadError{"", "a reference: \"Path/To/Object\" or {\"object\": path, \"component\": type}"};
}

} // namespace Engine::Detail
