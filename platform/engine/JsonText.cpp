// The JSON library's parser and writer, instantiated once for the whole program. The parser alone
// is the costliest code of the library to compile (its callback and plain builders are both made),
// so it has a source of its own instead of lengthening the codecs' one.
#include "engine/Serialization.h"

namespace Engine {

nlohmann::json ParseJsonText(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

nlohmann::json ParseJsonTextOrThrow(std::string_view text) { return nlohmann::json::parse(text); }

std::string JsonText(const nlohmann::json& json, int indent) { return json.dump(indent); }

} // namespace Engine
