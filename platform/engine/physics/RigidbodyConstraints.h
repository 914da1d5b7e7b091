#pragma once
#include "engine/EnumInfo.h"
#include "engine/JsonCodecFwd.h"

#include <cstdint>

namespace Engine {

// Freeze flags of a Rigidbody: a frozen axis (world axes) neither moves nor turns, whatever pushes it.
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint8_t>(a) & static_cast<uint8_t>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

} // namespace Engine

TESSAROID_ENUM(Engine::RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
               FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)

namespace Engine {

// Data names one flag set ("FreezeRotation") or lists several (["FreezePositionY", "FreezeRotation"]).
template <> struct JsonCodec<RigidbodyConstraints> {
    static nlohmann::json Write(RigidbodyConstraints value);
    static std::optional<ReadError> Read(const nlohmann::json& json, RigidbodyConstraints& out);
};

} // namespace Engine
