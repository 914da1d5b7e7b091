/*
 * Draws one engine random value per call and compares it with the clamped probability.
 */
#include "framework/Core/Extensions/BoolExtension.h"

#include "engine/Random.h"

#include <algorithm>

namespace Ferrokit::Core::Extensions {

bool BoolExtension::RandomBool(float probability) {
    return std::clamp(probability, 0.0f, 1.0f) >= Engine::Random::Value();
}

} // namespace Ferrokit::Core::Extensions
