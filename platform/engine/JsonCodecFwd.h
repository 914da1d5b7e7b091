#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

// What a header needs to declare a codec of its own type (the functions' bodies, in a .cpp, include
// engine/Serialization.h): the codec template and its error type, without the JSON library itself.

namespace Engine {

// Why a value could not be read: the path of the field inside the object and what was expected.
struct ReadError {
    std::string FieldPath;
    std::string Expected;
    // The value names an asset whose own problems were already logged: the field stays empty and
    // nothing more is said about it.
    bool AlreadyReported = false;
};

// Reads and writes one C++ type as JSON. Specialised for numbers, bools, texts, vectors, colours,
// lists, maps with text keys, and serializable types; enumerations are read by name (see EnumInfo).
template <class T, class Enable = void> struct JsonCodec;

} // namespace Engine
