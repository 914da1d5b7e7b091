#pragma once
#include <string_view>
#include <tuple>

// The light half of serialization: what a serializable type declares about its fields. It carries
// no JSON, so component headers can list their fields without pulling the JSON library into every
// file that includes them; the codecs (engine/Serialization.h, engine/assets/AssetCodecs.h) are
// included only where types are registered and data is read.

namespace Engine {

// A serialized field: its name in data files and the member it fills.
template <class Owner, class Member> struct Field {
    std::string_view Name;
    Member Owner::*Pointer;
};
template <class Owner, class Member> constexpr Field<Owner, Member> MakeField(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// A type is serializable when it lists its fields in a static SerializedFields() returning a tuple
// of Field (written inside the class, so private fields can be listed):
//     static constexpr auto SerializedFields() {
//         return std::tuple{Engine::MakeField("_level", &Progress::_level), ...};
//     }
template <class T>
concept Serializable = requires { T::SerializedFields(); };

} // namespace Engine
