/*
 * Moves asset fields and object references between JSON and the engine. An asset path is loaded at
 * once, while a reference is only parsed here and queued on the current load context, since the
 * object it names may not exist yet. Errors go back to the caller as texts of what was expected;
 * nothing is logged here.
 */
#include "engine/assets/AssetCodecs.h"

namespace Engine::Detail {

nlohmann::json WriteAssetPath(const Asset* asset) {
    if (!asset) return nullptr;
    return asset->AssetPath();
}

std::optional<ReadError> ReadAssetField(const nlohmann::json& json, std::type_index expected, const std::string& expectedName,
                                        AssetTypeTest isExpected, std::shared_ptr<Asset>& out) {
    out.reset();
    if (json.is_null()) return std::nullopt;
    if (!json.is_string()) return ReadError{"", "an asset path (text) of a " + expectedName};
    std::string problem;
    out = LoadAssetForField(json.get<std::string>(), expected, expectedName, isExpected, &problem);
    // An empty problem text means the asset's own errors are already in the log, so the third
    // value marks the error as already reported and the field adds no second line.
    if (!out) return ReadError{"", problem, problem.empty()};
    return std::nullopt;
}

namespace {
// Reads "Path/To/Object" or {"object": path, "component": type} (not null).
std::optional<ReadError> ReadReferenceText(const nlohmann::json& json, std::string& path, std::string& componentType) {
    if (json.is_string()) {
        path = json.get<std::string>();
        return std::nullopt;
    }
    if (json.is_object() && json.contains("object") && json["object"].is_string()) {
        path = json["object"].get<std::string>();
        // Without "component" the type stays empty, and the binding falls back to the first match
        // of the field's own type.
        if (json.contains("component")) {
            if (!json["component"].is_string()) return ReadError{"component", "a component type name"};
            componentType = json["component"].get<std::string>();
        }
        return std::nullopt;
    }
    return ReadError{"", "a reference: \"Path/To/Object\" or {\"object\": path, \"component\": type}"};
}

} // namespace

std::optional<ReadError> ReadReference(const nlohmann::json& json, const ReferenceTarget& target) {
    if (json.is_null()) return std::nullopt;
    std::string path, componentType;
    if (auto error = ReadReferenceText(json, path, componentType)) return error;
    LoadContext* context = LoadContext::Current();
    if (!context) return ReadError{"", "references are read only while loading a template or scene"};
    // Captures by value because it runs after this function has returned. target.Field is a raw
    // pointer, though, so the field must not move or die before the fixups run.
    context->AddFixup([target, path, componentType](const LoadContext::Resolver& resolve) -> std::optional<std::string> {
        GameObject* object = resolve(path);
        if (!object) return "a reference to an existing object, but \"" + path + "\" does not exist";
        if (!target.Bind(target.Field, *object, componentType))
            return "a " + (componentType.empty() ? ShortTypeName(target.Type) : componentType) + " on \"" + path + "\", but it has none";
        return std::nullopt;
    });
    return std::nullopt;
}

} // namespace Engine::Detail
