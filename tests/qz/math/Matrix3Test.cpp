#include "qz/math/Matrix3.h"

#include "QuaternionExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qz::math::test::expectQuaternionNear;
using qz::math::Matrix3;
using Quat = qz::math::Quaternion<float>;
using Vec = qz::math::Vec3<float>;

/// The matrix whose rows are the images of the axes, so that v' = v·M.
Matrix3 rowsOf(const Vec& r0, const Vec& r1, const Vec& r2, const Vec& t = Vec())
{
    Matrix3 m;
    const Vec* rows[4] = {&r0, &r1, &r2, &t};
    for (int r = 0; r < 4; ++r)
    {
        m.set(r, 0, rows[r]->x);
        m.set(r, 1, rows[r]->y);
        m.set(r, 2, rows[r]->z);
    }
    return m;
}


TEST(Matrix3Test, QuaternionOfARowMatrixRotatesLikeTheMatrix)
{
    // v·M maps x to -y: a quarter turn about z in the engine's convention.
    Quat q;
    rowsOf(Vec(0, -1, 0), Vec(1, 0, 0), Vec(0, 0, 1)).toQuaternion(q);
    const float h = std::sqrt(0.5f);
    expectQuaternionNear(q, Quat(0, 0, h, h), 1e-7f);
    const Vec image = q.getRotated(Vec(1, 0, 0));
    EXPECT_NEAR(image.x, 0.0f, 1e-6f);
    EXPECT_NEAR(image.y, -1.0f, 1e-6f);
}

TEST(Matrix3Test, ToQuaternionCoversEveryBranchOfTheTraceMethod)
{
    struct Case
    {
        Matrix3 m;
        Quat expected;
    };
    const Case cases[] = {
            {Matrix3(), Quat(0, 0, 0, 1)},
            {rowsOf(Vec(1, 0, 0), Vec(0, -1, 0), Vec(0, 0, -1)), Quat(1, 0, 0, 0)},
            {rowsOf(Vec(-1, 0, 0), Vec(0, 1, 0), Vec(0, 0, -1)), Quat(0, 1, 0, 0)},
            {rowsOf(Vec(-1, 0, 0), Vec(0, -1, 0), Vec(0, 0, 1)), Quat(0, 0, 1, 0)},
            // Scaled rows are normalised first.
            {rowsOf(Vec(3, 0, 0), Vec(0, -2, 0), Vec(0, 0, -5)), Quat(1, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Quat q(9, 9, 9, 9);
        c.m.toQuaternion(q);
        EXPECT_EQ(q.x, c.expected.x);
        EXPECT_EQ(q.y, c.expected.y);
        EXPECT_EQ(q.z, c.expected.z);
        EXPECT_EQ(q.w, c.expected.w);
    }
}

TEST(Matrix3Test, InverseTimesMatrixIsTheIdentity)
{
    Matrix3 m = rowsOf(Vec(0, 2, 0), Vec(-2, 0, 0), Vec(0, 0, 4), Vec(5, -6, 7));
    Matrix3 inverse = m;
    inverse.invert();
    EXPECT_EQ(inverse.get(0, 1), -0.5f);
    EXPECT_EQ(inverse.get(2, 2), 0.25f);
    Matrix3 product;
    m.multiply(product, inverse);
    const Matrix3 identity;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.get(r, c), identity.get(r, c), 1e-6f) << r << "," << c;
}

TEST(Matrix3Test, MultiplyIgnoresAndRewritesTheFourthColumn)
{
    Matrix3 a = rowsOf(Vec(1, 2, 3), Vec(4, 5, 6), Vec(7, 8, 9), Vec(1, 1, 1));
    Matrix3 b = rowsOf(Vec(1, 0, 0), Vec(0, 2, 0), Vec(0, 0, 3), Vec(10, 20, 30));
    a.set(0, 3, 42.0f);
    b.set(3, 3, -7.0f);
    Matrix3 out;
    EXPECT_EQ(&a.multiply(out, b), &out);
    EXPECT_EQ(out.get(0, 0), 1.0f);
    EXPECT_EQ(out.get(0, 1), 4.0f);
    EXPECT_EQ(out.get(2, 2), 27.0f);
    EXPECT_EQ(out.get(3, 0), 11.0f);
    EXPECT_EQ(out.get(3, 1), 22.0f);
    EXPECT_EQ(out.get(3, 2), 33.0f);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(out.get(r, 3), 0.0f);
    EXPECT_EQ(out.get(3, 3), 1.0f);
}

TEST(Matrix3Test, SetFromColumnsPutsTheVectorsInColumns)
{
    Matrix3 m;
    m.setFromColumns(Vec(1, 2, 3), Vec(4, 5, 6), Vec(7, 8, 9));
    EXPECT_EQ(m.get(0, 0), 1.0f);
    EXPECT_EQ(m.get(1, 0), 2.0f);
    EXPECT_EQ(m.get(0, 1), 4.0f);
    EXPECT_EQ(m.get(2, 2), 9.0f);
    EXPECT_EQ(m.get(3, 0), 0.0f);
    EXPECT_EQ(m.get(3, 3), 1.0f);
}

} // namespace
