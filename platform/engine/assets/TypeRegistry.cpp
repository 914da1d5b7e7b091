/*
 * Keeps the descriptions of loadable types, found by full name or by C++ type, and uses them to
 * fill objects from JSON. ReadFields looks up each JSON key among the fields of a type and lets
 * that field's reader write into the object. Problems go to the LoadContext, and one bad field
 * does not stop the others.
 */
#include "engine/assets/TypeRegistry.h"

#include <map>

namespace Engine {
namespace {
struct Registry {
    // The transparent comparison allows a lookup by string_view without making a string.
    std::map<std::string, TypeInfo, std::less<>> ByName;
    std::map<std::type_index, const TypeInfo*> ByType;
};
Registry& Types() {
    // Created at first use, so types can be registered even during static initialization.
    static Registry registry;
    return registry;
}
} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : Fields)
        if (field.Name == name) return &field;
    return nullptr;
}

std::string TypeInfo::FieldNames() const {
    std::string names;
    for (const FieldInfo& field : Fields) names += (names.empty() ? "" : ", ") + field.Name;
    return names.empty() ? "(none)" : names;
}

void TypeRegistry::Add(TypeInfo info) {
    Registry& registry = Types();
    // Registering a name again replaces its description in place. Map entries do not move, so the
    // pointers in ByType and those handed out by Find stay valid as more types are added.
    auto slot = registry.ByName.insert_or_assign(info.FullName, std::move(info)).first;
    registry.ByType[slot->second.Type] = &slot->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    auto& byName = Types().ByName;
    auto found = byName.find(fullName);
    return found != byName.end() ? &found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = Types().ByType;
    auto found = byType.find(type);
    return found != byType.end() ? found->second : nullptr;
}

} // namespace Engine

namespace Engine {

void ReadFields(const TypeInfo& type, void* self, const nlohmann::json& fields, LoadContext& context) {
    // A null value counts as no fields at all and is not a problem.
    if (fields.is_null()) return;
    const std::string prefix = context.FieldPath();
    auto path = [&](const std::string& name) { return prefix.empty() ? name : prefix + "." + name; };
    if (!fields.is_object()) {
        context.AddProblem(prefix, "an object of fields of " + type.FullName);
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            context.AddProblem(path(it.key()), "a field of " + type.FullName + " (one of: " + type.FieldNames() + ")");
            continue;
        }
        context.PushField(it.key());
        std::optional<ReadError> error;
        try {
            error = field->Read(self, it.value());
        } catch (const std::exception& e) {
            // An exception from a reader becomes a problem of this one field, and the loop goes
            // on.
            error = ReadError{"", std::string("a readable value (") + e.what() + ")"};
        }
        context.PopField();
        if (error && !error->AlreadyReported) {
            std::string where = path(it.key());
            // A reader may name a place inside the value: "[1]" is appended directly, as in
            // "fields.Items[1]", while "x" gets a dot, as in "fields.Size.x".
            if (!error->FieldPath.empty()) where += (error->FieldPath[0] == '[' ? "" : ".") + error->FieldPath;
            context.AddProblem(where, error->Expected);
        }
    }
}

} // namespace Engine
