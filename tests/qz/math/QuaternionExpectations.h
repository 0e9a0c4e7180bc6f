#pragma once

#include "qz/math/Quaternion.h"

#include <gtest/gtest.h>

namespace qz::math::test {

/// Each component of actual within tolerance of expected's.
inline void expectQuaternionNear(const Quaternion<float>& actual, const Quaternion<float>& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

} // namespace qz::math::test
