#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/math/Vec4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using qz::math::Vec2;
using qz::math::Vec3;
using qz::math::Vec4;

const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(VecTest, LengthsAreExactForPythagoreanTriples)
{
    EXPECT_EQ(Vec2<float>(3.0f, 4.0f).getLength(), 5.0f);
    EXPECT_EQ(Vec2<float>(3.0f, 4.0f).getSquareLength(), 25.0f);
    EXPECT_EQ(Vec3<float>(2.0f, 3.0f, 6.0f).getLength(), 7.0f);
    EXPECT_EQ(Vec3<float>(2.0f, 3.0f, 6.0f).getSquareLength(), 49.0f);
    EXPECT_EQ(Vec4<float>(1.0f, 1.0f, 1.0f, 1.0f).getLength(), 2.0f);
    EXPECT_EQ(Vec3<float>(1.0f, 2.0f, 3.0f).getDotWith(Vec3<float>(4.0f, -5.0f, 6.0f)), 12.0f);
}

TEST(VecTest, NormalizedMultipliesByTheReciprocalOfTheLength)
{
    const Vec3<float> v(1.0f, 2.0f, 2.0f);
    const float r = 1.0f / 3.0f;
    EXPECT_EQ(v.getNormalized(), Vec3<float>(1.0f * r, 2.0f * r, 2.0f * r));
    EXPECT_EQ(Vec2<float>(0.0f, 5.0f).getNormalized(), Vec2<float>(0.0f, 1.0f));
}

TEST(VecTest, ZeroLengthGivesZeroOrTheFallback)
{
    EXPECT_EQ(Vec2<float>().getNormalized(), Vec2<float>());
    EXPECT_EQ(Vec3<float>().getNormalized(), Vec3<float>());
    EXPECT_EQ(Vec3<float>().getNormalizedOr(Vec3<float>(0.0f, 0.0f, 1.0f)), Vec3<float>(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vec3<float>(0.0f, 0.0f, 2.0f).getNormalizedOr(Vec3<float>(1.0f, 0.0f, 0.0f)),
              Vec3<float>(0.0f, 0.0f, 1.0f));
    // A NaN length is not zero: the fallback is not taken.
    EXPECT_TRUE(std::isnan(Vec3<float>(NaN, 0.0f, 0.0f).getNormalizedOr(Vec3<float>(1.0f, 0.0f, 0.0f)).x));
}

TEST(VecTest, EqualityIsComponentwiseAndNaNNeverEqual)
{
    EXPECT_EQ(Vec2<float>(1.0f, 2.0f), Vec2<float>(1.0f, 2.0f));
    EXPECT_NE(Vec2<float>(1.0f, 2.0f), Vec2<float>(1.0f, 2.5f));
    EXPECT_EQ(Vec3<float>(0.0f, -0.0f, 1.0f), Vec3<float>(-0.0f, 0.0f, 1.0f));
    const Vec3<float> withNaN(NaN, 0.0f, 0.0f);
    EXPECT_FALSE(withNaN == withNaN);
    const Vec4<float> withNaN4(1.0f, 2.0f, 3.0f, NaN);
    EXPECT_FALSE(withNaN4 == withNaN4);
    EXPECT_NE(Vec4<float>(1.0f, 2.0f, 3.0f, 4.0f), Vec4<float>(1.0f, 2.0f, 3.0f, 5.0f));
}

} // namespace
