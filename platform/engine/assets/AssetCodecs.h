#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/assets/LoadContext.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// Whether an asset is of the type a field expects (or a subclass of it).
using AssetTypeTest = bool (*)(const Asset&);

// Loads (or finds in the cache) the asset at `path`, checking that it is of type `expected` or a
// subclass of it. Problems go to the current load context. Defined by AssetDatabase.
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index expected, const std::string& expectedName,
                                         AssetTypeTest isExpected, std::string* problem);

namespace Detail {
// The JSON side of the asset and reference codecs below, compiled once (AssetCodecs.cpp) rather
// than for every field type.
nlohmann::json WriteAssetPath(const Asset* asset);
// Reads an asset path (null: no asset, `out` empty) and loads it as `expected`.
std::optional<ReadError> ReadAssetField(const nlohmann::json& json, std::type_index expected, const std::string& expectedName,
                                        AssetTypeTest isExpected, std::shared_ptr<Asset>& out);
template <class T> bool IsAssetOf(const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }

// A reference field being read: where it is, the type it points at, and how to point it at the
// object or component found. Type-erased so that the reading and the deferred resolving are compiled
// once for all reference types.
struct ReferenceTarget {
    void* Field;
    std::type_index Type;
    // Points the field at `componentType` on `object` (or at the object itself); false when there is none.
    bool (*Bind)(void* field, GameObject& object, const std::string& componentType);
};
// Reads "Path/To/Object" or {"object": path, "component": type}, or null for no reference, and
// leaves the rest to the load context: the reference is bound once everything in the file exists.
std::optional<ReadError> ReadReference(const nlohmann::json& json, const ReferenceTarget& target);
} // namespace Detail

// An asset field reads a path relative to the assets folder ("materials/red.json"); null reads as no asset.
template <class T> struct JsonCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static nlohmann::json Write(const std::shared_ptr<T>& asset) { return Detail::WriteAssetPath(asset.get()); }
    static std::optional<ReadError> Read(const nlohmann::json& json, std::shared_ptr<T>& out) {
        std::shared_ptr<Asset> asset;
        auto error = Detail::ReadAssetField(json, std::type_index(typeid(T)), ShortTypeNameOf<T>(), &Detail::IsAssetOf<T>, asset);
        out = std::static_pointer_cast<T>(std::move(asset));
        return error;
    }
};

// A list of assets keeps the entries that load: an entry that is empty, null or names an asset that
// cannot be loaded is left out with a problem of its own, so one bad entry does not cost the list.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct JsonCodec<std::vector<std::shared_ptr<T>>> {
    static nlohmann::json Write(const std::vector<std::shared_ptr<T>>& values) {
        nlohmann::json json = nlohmann::json::array();
        for (const auto& value : values) json.push_back(JsonCodec<std::shared_ptr<T>>::Write(value));
        return json;
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, std::vector<std::shared_ptr<T>>& out) {
        if (!json.is_array()) return ReadError{"", "a list of asset paths"};
        LoadContext* context = LoadContext::Current();
        std::vector<std::shared_ptr<T>> values;
        for (size_t i = 0; i < json.size(); ++i) {
            std::shared_ptr<T> value;
            std::optional<ReadError> error;
            if (json[i].is_null()) error = ReadError{"", "an asset path of a " + ShortTypeNameOf<T>() + ", but the entry is null"};
            else error = JsonCodec<std::shared_ptr<T>>::Read(json[i], value);
            if (!error) {
                values.push_back(std::move(value));
                continue;
            }
            const std::string where = "[" + std::to_string(i) + "]" + (error->FieldPath.empty() ? "" : "." + error->FieldPath);
            if (!context) {
                error->FieldPath = where;
                return error;
            }
            if (!error->AlreadyReported) context->AddProblem(context->FieldPath() + where, error->Expected);
        }
        out = std::move(values);
        return std::nullopt;
    }
};

namespace Detail {
// The object a path names inside the loaded hierarchy, and the component of type T on it.
template <class T> T* ResolveReference(GameObject& object, const std::string& componentType) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else {
        if (componentType.empty()) return object.GetComponent<T>();
        for (const auto& component : object.Components()) {
            const Component& candidate = *component;
            if (FullTypeName(std::type_index(typeid(candidate))) == componentType)
                if (T* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
}
template <class T> bool BindReference(void* field, GameObject& object, const std::string& componentType) {
    T* found = ResolveReference<T>(object, componentType);
    if (found) *static_cast<Ref<T>*>(field) = Ref<T>(found);
    return found != nullptr;
}
} // namespace Detail

// A reference to an object (or a component on it) inside the same template or scene:
// "Bucket/Inner", or {"object": "Bucket/Inner", "component": "Engine.BoxCollider"}. It is resolved
// once everything in the file exists; one that does not resolve stays a missing reference.
template <class T> struct JsonCodec<Ref<T>> {
    static nlohmann::json Write(const Ref<T>&) { return nullptr; }
    static std::optional<ReadError> Read(const nlohmann::json& json, Ref<T>& out) {
        out.Reset();
        return Detail::ReadReference(json, {&out, std::type_index(typeid(T)), &Detail::BindReference<T>});
    }
};

} // namespace Engine
