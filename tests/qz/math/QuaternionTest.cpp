#include "qz/math/Quaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using Quat = qz::math::Quaternion<float>;
using Vec = qz::math::Vec3<float>;

constexpr float HALF_PI = 1.57079637f;

void expectSameBits(const Quat& actual, const Quat& expected)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.x), std::bit_cast<std::uint32_t>(expected.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.y), std::bit_cast<std::uint32_t>(expected.y));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.z), std::bit_cast<std::uint32_t>(expected.z));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.w), std::bit_cast<std::uint32_t>(expected.w));
}

void expectNear(const Vec& actual, const Vec& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, QuarterTurnAboutZCarriesXOntoMinusY)
{
    Quat q;
    q.setFromEulerAngles(0.0f, 0.0f, HALF_PI);
    expectNear(q.getRotated(Vec(1.0f, 0.0f, 0.0f)), Vec(0.0f, -1.0f, 0.0f), 1e-6f);
    expectNear(q.getRotated(Vec(0.0f, 1.0f, 0.0f)), Vec(1.0f, 0.0f, 0.0f), 1e-6f);
    // The conjugate turns back.
    expectNear(q.getConjugate().getRotated(Vec(0.0f, -1.0f, 0.0f)), Vec(1.0f, 0.0f, 0.0f), 1e-6f);
}

TEST(QuaternionTest, IdentityRotationCopiesTheVectorExactly)
{
    const Vec v(1.5f, -2.25f, 1e-7f);
    EXPECT_EQ(Quat().getRotated(v), v);
}

TEST(QuaternionTest, HamiltonProductOfBasisQuaternions)
{
    const Quat i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    expectSameBits(i * j, Quat(0, 0, 1, 0));
    expectSameBits(j * k, Quat(1, 0, 0, 0));
    expectSameBits(k * i, Quat(0, 1, 0, 0));
    expectSameBits(j * i, Quat(0, 0, -1, 0));
    expectSameBits(i * i, Quat(0, 0, 0, -1));
}

TEST(QuaternionTest, EulerAnglesBelowTheThresholdLeaveTheirFactorOut)
{
    Quat q(0.3f, 0.3f, 0.3f, 0.3f);
    q.setFromEulerAngles(0.0001f, -0.0001f, 0.00005f);
    expectSameBits(q, Quat(0, 0, 0, 1));

    // A single angle gives exactly its axis factor, sine and cosine taken in double.
    q.setFromEulerAngles(0.5f, 0.0f, 0.0f);
    expectSameBits(q, Quat(static_cast<float>(std::sin(static_cast<double>(-0.25f))), 0, 0,
                           static_cast<float>(std::cos(static_cast<double>(-0.25f)))));
    q.setFromEulerAngles(0.0f, 0.5f, 0.0f);
    expectSameBits(q, Quat(0, static_cast<float>(std::sin(-0.25)), 0, static_cast<float>(std::cos(-0.25))));
    q.setFromEulerAngles(0.0f, 0.0f, 0.5f);
    expectSameBits(q, Quat(0, 0, static_cast<float>(std::sin(0.25)), static_cast<float>(std::cos(0.25))));
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    const Vec cases[] = {
            {0.3f, -0.7f, 0.2f}, {-2.5f, 1.2f, -1.1f}, {3.0f, -3.0f, 1.4f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, -1.5f}};
    for (const Vec& angles : cases)
    {
        Quat q;
        q.setFromEulerAngles(angles.x, angles.y, angles.z);
        expectNear(q.toEulerAngles(), angles, 2e-5f);
    }
}

TEST(QuaternionTest, EulerAnglesAtTheSingularityPutTheTurnInTheLastAngle)
{
    Quat q;
    q.setFromEulerAngles(0.4f, 0.3f, HALF_PI);
    Vec angles = q.toEulerAngles();
    EXPECT_EQ(angles.x, 0.0f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(angles.z), 0x3FC90FDBu);

    q.setFromEulerAngles(0.0f, 0.0f, -HALF_PI);
    angles = q.toEulerAngles();
    EXPECT_EQ(angles.x, 0.0f);
    EXPECT_EQ(angles.z, -HALF_PI);
}

TEST(QuaternionTest, SameRotationToleratesSignAndSmallDifferences)
{
    struct Case
    {
        Quat a, b;
        bool same;
    };
    const Case cases[] = {
            {Quat(0, 0, 0, 1), Quat(0, 0, 0, -1), true},
            {Quat(0, 0, 0, 1), Quat(0.00005f, 0, 0, 1), true},
            {Quat(0, 0, 0, 1), Quat(0.0002f, 0, 0, 1), false},
            {Quat(0.5f, 0.5f, 0.5f, 0.5f), Quat(-0.5f, -0.5f, -0.5f, -0.5f), true},
            {Quat(0.5f, 0.5f, 0.5f, 0.5f), Quat(0.5f, 0.5f, 0.5f, -0.5f), false},
            {Quat(0, 0, 0, 1), Quat(0, 0, 0, 1.0001f), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.isSameRotation(c.b), c.same);
        EXPECT_EQ(c.b.isSameRotation(c.a), c.same);
    }
}

TEST(QuaternionTest, NormalizeOrDividesOrFallsBack)
{
    Quat q(0, 0, 0, 2);
    q.normalizeOr(Quat(1, 0, 0, 0));
    expectSameBits(q, Quat(0, 0, 0, 1));

    q = Quat(0.003f, 0, 0, 0);
    q.normalizeOr(Quat(1, 0, 0, 0));
    expectSameBits(q, Quat(1, 0, 0, 0));

    q = Quat(3, 0, 4, 0);
    q.normalizeOr(Quat());
    expectSameBits(q, Quat(3.0f / 5.0f, 0, 4.0f / 5.0f, 0));
}

TEST(QuaternionTest, ConjugateFlipsTheVectorPart)
{
    expectSameBits(Quat(1, -2, 0, 4).getConjugate(), Quat(-1, 2, -0.0f, 4));
}

TEST(QuaternionTest, ToAxisAngleGivesHalfAngleTimesTwoAboutTheNormalisedAxis)
{
    const float h = std::sqrt(0.5f);
    const struct
    {
        Quat q;
        float angle;
        Vec axis;
    } cases[] = {
            {Quat(0, 0, h, h), 1.5707964f, Vec(0, 0, 1)},
            {Quat(-h, 0, 0, h), 1.5707964f, Vec(-1, 0, 0)},
            {Quat(0, 1, 0, 0), 3.1415927f, Vec(0, 1, 0)},
            // The identity, w slightly above 1 and NaN: no turn, about x.
            {Quat(), 0.0f, Vec(1, 0, 0)},
            {Quat(0, 0, 0, 1.0000001f), 0.0f, Vec(1, 0, 0)},
            {Quat(0.0001f, 0, 0, 1), 0.0f, Vec(1, 0, 0)},
            {Quat(std::nanf(""), 0, 0, 0.5f), 0.0f, Vec(1, 0, 0)},
            {Quat(0, 0, 0, std::nanf("")), 0.0f, Vec(1, 0, 0)},
    };
    for (const auto& c : cases)
    {
        Vec axis(9, 9, 9);
        float angle = 9.0f;
        c.q.toAxisAngle(axis, angle);
        EXPECT_NEAR(angle, c.angle, 1e-6f) << c.q.x << " " << c.q.w;
        EXPECT_NEAR(axis.x, c.axis.x, 1e-6f);
        EXPECT_NEAR(axis.y, c.axis.y, 1e-6f);
        EXPECT_NEAR(axis.z, c.axis.z, 1e-6f);
    }
}

} // namespace
