#include "qz/engine/base/mathbase/RotationUtil.h"

#include "qz/script/LuaMathUtil.h"
#include "qz/script/LuaTestSupport.h"

#include "../../../math/QuaternionExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qz::math::test::expectQuaternionNear;
using qz::engine::base::mathbase::util::directionToRotationFreePitch;
using qz::engine::base::mathbase::util::directionToRotationOrthogonal;
using Vec = qz::math::Vec3<float>;
using Quat = qz::math::Quaternion<float>;


TEST(RotationUtilTest, OrthogonalGivesTheQuarterTurnAboutZ)
{
    // Frames (x, z) and (y, z): the quarter turn about z that carries x onto y.
    const float h = std::sqrt(0.5f);
    expectQuaternionNear(directionToRotationOrthogonal(Vec(1, 0, 0), Vec(0, 0, 1), Vec(0, 1, 0), Vec(0, 0, 1)),
               Quat(0, 0, h, h), 1e-6f);
}

TEST(RotationUtilTest, EqualPairsGiveTheIdentity)
{
    // Also for pairs that are neither of unit length nor perpendicular.
    const Vec pairs[][2] = {{Vec(1, 0, 0), Vec(0, 1, 0)},
                            {Vec(-1, 0, 0), Vec(0, 1, 0)},
                            {Vec(3, -2, 0.5f), Vec(0.25f, 4, -1)},
                            {Vec(0, 0, 7), Vec(1, 1, 1)}};
    for (const auto& pair : pairs)
        expectQuaternionNear(directionToRotationOrthogonal(pair[0], pair[1], pair[0], pair[1]), Quat(), 1e-6f);

    // The same through the script binding, under its published name.
    qz::script::test::RawLuaState lua;
    ASSERT_TRUE(qz::script::registerMathUtilFunctions(lua.L));
    EXPECT_EQ(lua.eval("tostring(engine.base.mathbase.util.directionToRotationOrthogonal("
                       "VC3(0, 0, 7), VC3(0, 2, 0), VC3(0, 0, 7), VC3(0, 2, 0)))"),
              "QUAT(0, 0, 0, 1)");
}

TEST(RotationUtilTest, DegenerateFramesGiveTheIdentityNeverNaN)
{
    const Vec x(1, 0, 0);
    const Vec y(0, 1, 0);
    const Vec nan(std::nanf(""), 0, 0);
    const Vec cases[][4] = {{x, x, x, y}, {x, y, y, y * -2.0f}, {Vec(), y, x, y}, {nan, y, x, y}, {x, y, nan, y}};
    for (const auto& c : cases)
    {
        const Quat q = directionToRotationOrthogonal(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
        EXPECT_EQ(q.w, 1.0f);
    }
}

TEST(RotationUtilTest, FreePitchStraightensTheSecondDirectionOrKeepsTheFallback)
{
    // b = (1, 1, 0) leans toward a = x: its part perpendicular to a is y.
    const Vec a(1, 0, 0);
    const Quat bent = directionToRotationFreePitch(a, Quat(), Vec(1, 1, 0), Vec(0, 1, 0), Vec(-1, 0, 0));
    const Quat straight = directionToRotationOrthogonal(a, Vec(0, 1, 0), Vec(0, 1, 0), Vec(-1, 0, 0));
    expectQuaternionNear(bent, straight, 1e-6f);

    const Quat fallback(0.5f, 0.5f, 0.5f, 0.5f);
    for (const Vec& b : {a * -3.0f, a, Vec()})
    {
        const Quat q = directionToRotationFreePitch(a, fallback, b, Vec(0, 1, 0), Vec(0, 0, 1));
        EXPECT_EQ(q.x, fallback.x);
        EXPECT_EQ(q.y, fallback.y);
        EXPECT_EQ(q.z, fallback.z);
        EXPECT_EQ(q.w, fallback.w);
    }
}

} // namespace
