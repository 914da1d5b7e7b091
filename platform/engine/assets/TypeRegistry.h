#pragma once
#include "engine/Component.h"
#include "engine/Serialization.h"
#include "engine/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetCodecs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

// One serialized field of a registered type: its name in data files, and how to read and write it
// on an object of that type (given as a pointer to the most derived type).
struct FieldInfo {
    std::string Name;
    std::function<std::optional<ReadError>(void* self, const nlohmann::json&)> Read;
    std::function<nlohmann::json(const void* self)> Write;
};

// What the data loader knows about a component or asset type: its full name, how to make one and its fields.
struct TypeInfo {
    std::string FullName;
    std::type_index Type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> CreateComponent; // components
    std::function<std::shared_ptr<Asset>()> CreateAsset;         // data assets
    std::function<void*(void* base)> Self;                       // Component* or Asset* to the exact type
    std::vector<FieldInfo> Fields;

    const FieldInfo* FindField(std::string_view name) const;
    std::string FieldNames() const;
};

// The component registry: full type name to factory and serialized fields. Types are registered
// once at start-up by their module (see RegisterEngineTypes and the game's registration).
class TypeRegistry {
public:
    template <class T> static void RegisterComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info = Describe<T>();
        info.CreateComponent = [] { return std::make_unique<T>(); };
        info.Self = [](void* base) -> void* { return static_cast<T*>(static_cast<Component*>(base)); };
        Add(std::move(info));
    }
    template <class T> static void RegisterAsset() {
        static_assert(std::is_base_of_v<Asset, T>);
        TypeInfo info = Describe<T>();
        info.CreateAsset = [] { return std::make_shared<T>(); };
        info.Self = [](void* base) -> void* { return static_cast<T*>(static_cast<Asset*>(base)); };
        Add(std::move(info));
    }

    static const TypeInfo* Find(std::string_view fullName);
    static const TypeInfo* Find(std::type_index type);

private:
    template <class T> static TypeInfo Describe() {
        TypeInfo info;
        info.FullName = FullTypeNameOf<T>();
        info.Type = std::type_index(typeid(T));
        if constexpr (Serializable<T>) {
            std::apply([&](const auto&... field) { (info.Fields.push_back(MakeFieldInfo<T>(field)), ...); }, T::SerializedFields());
        }
        return info;
    }
    template <class T, class F> static FieldInfo MakeFieldInfo(const F& field) {
        auto member = field.Pointer;
        using Member = std::decay_t<decltype(std::declval<T&>().*member)>;
        FieldInfo info;
        info.Name = std::string(field.Name);
        info.Read = [member](void* self, const nlohmann::json& json) {
            return JsonCodec<Member>::Read(json, static_cast<T*>(self)->*member);
        };
        info.Write = [member](const void* self) { return JsonCodec<Member>::Write(static_cast<const T*>(self)->*member); };
        return info;
    }
    static void Add(TypeInfo info);
};

} // namespace Engine

namespace Engine {

// Reads the "fields" object of a component or data asset into `self` (the exact type of `type`),
// field by field: a misspelt or unknown field, or a value of the wrong type, is one problem in the
// context and the field keeps its default; the other fields are still read.
void ReadFields(const TypeInfo& type, void* self, const nlohmann::json& fields, LoadContext& context);

} // namespace Engine
