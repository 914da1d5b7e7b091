#pragma once

namespace Ferrokit::Core::Extensions {

class BoolExtension {
public:
    BoolExtension() = delete;

    // True with the given probability, clamped to [0, 1]: true when it is at least a uniform float
    // in [0, 1] (both ends included) from the engine's random source. So 1 is always true and 0 is
    // true only on an exact 0 draw.
    static bool RandomBool(float probability);
};

} // namespace Ferrokit::Core::Extensions
