#pragma once
#include "engine/Component.h"
#include "engine/Serialization.h"
#include "engine/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetCodecs.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// One serialized field of a registered type: its name in data files and how to read it on an object
// of that type (given as a pointer to the most derived type). Plain function pointers rather than
// std::function: a registered field then costs a one-line accessor per (type, member type) and a
// reader per member type, shared by the fields that have it, instead of a callable object per field.
class FieldInfo {
public:
    // `T` is the registered type; the member may belong to one of its bases.
    template <class T, class Owner, class Member>
    FieldInfo(std::type_identity<T>, std::string_view name, Member Owner::*member) : Name(name) {
        static_assert(sizeof(member) <= sizeof(_member), "a member pointer of this ABI does not fit the field's storage");
        std::memcpy(_member, &member, sizeof(member));
        _address = &AddressOf<T, Owner, Member>;
        _read = &ReadMember<Member>;
    }

    std::optional<ReadError> Read(void* self, const nlohmann::json& json) const { return _read(_address(self, _member), json); }

    std::string Name;

private:
    template <class T, class Owner, class Member> static void* AddressOf(void* self, const unsigned char* stored) {
        Member Owner::*member;
        std::memcpy(&member, stored, sizeof(member));
        return &(static_cast<T*>(self)->*member);
    }
    template <class Member> static std::optional<ReadError> ReadMember(void* field, const nlohmann::json& json) {
        return JsonCodec<Member>::Read(json, *static_cast<Member*>(field));
    }

    // The member pointer, kept as bytes so that one FieldInfo type serves every owner.
    unsigned char _member[16] = {};
    void* (*_address)(void* self, const unsigned char* stored) = nullptr;
    std::optional<ReadError> (*_read)(void* field, const nlohmann::json& json) = nullptr;
};

// What the data loader knows about a component or asset type: its full name, how to make one and its fields.
struct TypeInfo {
    std::string FullName;
    std::type_index Type = std::type_index(typeid(void));
    std::unique_ptr<Component> (*CreateComponent)() = nullptr; // components
    std::shared_ptr<Asset> (*CreateAsset)() = nullptr;         // data assets
    void* (*Self)(void* base) = nullptr;                       // Component* or Asset* to the exact type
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
        info.CreateComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        info.Self = [](void* base) -> void* { return static_cast<T*>(static_cast<Component*>(base)); };
        Add(std::move(info));
    }
    template <class T> static void RegisterAsset() {
        static_assert(std::is_base_of_v<Asset, T>);
        TypeInfo info = Describe<T>();
        info.CreateAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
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
            std::apply([&](const auto&... field) { (info.Fields.emplace_back(std::type_identity<T>{}, field.Name, field.Pointer), ...); },
                       T::SerializedFields());
        }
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
