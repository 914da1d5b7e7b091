#pragma once
#include "engine/Math.h"

#include <gtest/gtest.h>

namespace Testing {

// Positions measured in world units after a few frames of float maths.
inline constexpr float kPositionTolerance = 1e-3f;
// Values one or two steps of arithmetic away from the expected ones.
inline constexpr float kTightTolerance = 1e-4f;

// Each component of `actual` within `tolerance` of `expected`; a failure names the component.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = kPositionTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

} // namespace Testing
