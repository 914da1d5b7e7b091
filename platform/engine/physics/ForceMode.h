#pragma once
#include "engine/EnumInfo.h"

namespace Engine {

// How Rigidbody::AddForce and AddTorque read their vector. All four act at the next physics step:
// Force (newtons) and Acceleration (m/s², mass ignored) over the length of the step, Impulse (N·s)
// and VelocityChange (m/s, mass ignored) at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace Engine

TESSAROID_ENUM(Engine::ForceMode, Force, Acceleration, Impulse, VelocityChange)
