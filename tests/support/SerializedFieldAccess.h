#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Testing {

// The member a type lists under `name` in its SerializedFields: how the editor (or the data
// loader) sets fields that code cannot reach otherwise.
template <class Value, class Owner> Value& SerializedField(Owner& owner, std::string_view name) {
    Value* found = nullptr;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using Member = std::decay_t<decltype(owner.*(field.Pointer))>;
                    if constexpr (std::is_same_v<Member, Value>)
                        if (field.Name == name) found = &(owner.*(field.Pointer));
                }(),
                ...);
        },
        Owner::SerializedFields());
    if (!found) throw std::logic_error("no serialized field " + std::string(name) + " of that type");
    return *found;
}

} // namespace Testing
