#include "qz/math/Matrix3.h"

#include <cmath>
#include <cstring>

namespace qz::math {

Matrix3::Matrix3()
{
    for (int i = 0; i < 16; ++i)
        m_elements[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix3::setFromColumns(const Vec3<float>& u, const Vec3<float>& v, const Vec3<float>& w)
{
    const Vec3<float>* vectors[3] = {&u, &v, &w};
    for (int c = 0; c < 3; ++c)
    {
        set(0, c, vectors[c]->x);
        set(1, c, vectors[c]->y);
        set(2, c, vectors[c]->z);
    }
    for (int r = 0; r < 3; ++r)
        set(r, 3, 0.0f);
    for (int c = 0; c < 3; ++c)
        set(3, c, 0.0f);
    set(3, 3, 1.0f);
}

void Matrix3::invert()
{
    const float m00 = get(0, 0), m01 = get(0, 1), m02 = get(0, 2);
    const float m10 = get(1, 0), m11 = get(1, 1), m12 = get(1, 2);
    const float m20 = get(2, 0), m21 = get(2, 1), m22 = get(2, 2);
    const float t0 = get(3, 0), t1 = get(3, 1), t2 = get(3, 2);

    const float det = m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m20 * m12) + m02 * (m10 * m21 - m20 * m11);
    const float f = 1.0f / det;

    float e[3][3];
    e[0][0] = (m11 * m22 - m12 * m21) * f;
    e[0][1] = -(m01 * m22 - m02 * m21) * f;
    e[0][2] = (m01 * m12 - m02 * m11) * f;
    e[1][0] = -(m10 * m22 - m20 * m12) * f;
    e[1][1] = (m22 * m00 - m02 * m20) * f;
    e[1][2] = -(m12 * m00 - m02 * m10) * f;
    e[2][0] = (m10 * m21 - m20 * m11) * f;
    e[2][1] = -(m21 * m00 - m01 * m20) * f;
    e[2][2] = (m11 * m00 - m01 * m10) * f;

    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            set(r, c, e[r][c]);
        set(r, 3, 0.0f);
    }
    for (int c = 0; c < 3; ++c)
        set(3, c, -(t0 * e[0][c] + t1 * e[1][c] + t2 * e[2][c]));
    set(3, 3, 1.0f);
}

Matrix3& Matrix3::multiply(Matrix3& out, const Matrix3& other) const
{
    // Computed into a plain array first so that out may be this or other.
    const float* a = m_elements;
    const float* b = other.m_elements;
    float result[16];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 3; ++c)
            result[4 * r + c] = a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c];
        result[4 * r + 3] = 0.0f;
    }
    for (int c = 0; c < 3; ++c)
        result[12 + c] += b[12 + c];
    result[15] = 1.0f;
    std::memcpy(out.m_elements, result, sizeof result);
    return out;
}

void Matrix3::toQuaternion(Quaternion<float>& out) const
{
    Matrix3 scaled = *this;
    for (int r = 0; r < 3; ++r)
    {
        const float squareLength = get(r, 0) * get(r, 0) + get(r, 1) * get(r, 1) + get(r, 2) * get(r, 2);
        if (squareLength >= 1e-5f)
        {
            const float factor = 1.0f / std::sqrt(squareLength);
            for (int c = 0; c < 3; ++c)
                scaled.set(r, c, get(r, c) * factor);
        }
    }
    scaled.rotationToQuaternion(out);
}

void Matrix3::rotationToQuaternion(Quaternion<float>& out) const
{
    const float trace = get(0, 0) + get(1, 1) + get(2, 2);
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        out.w = s / 2.0f;
        s = 0.5f / s;
        out.x = (get(2, 1) - get(1, 2)) * s;
        out.y = (get(0, 2) - get(2, 0)) * s;
        out.z = (get(1, 0) - get(0, 1)) * s;
    }
    else
    {
        int i = get(0, 0) < get(1, 1) ? 1 : 0;
        if (get(2, 2) > get(i, i))
            i = 2;
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        float s = std::sqrt(get(i, i) - (get(j, j) + get(k, k)) + 1.0f);
        float* components[3] = {&out.x, &out.y, &out.z};
        *components[i] = s / 2.0f;
        if (s != 0.0f)
            s = 0.5f / s;
        out.w = (get(k, j) - get(j, k)) * s;
        *components[j] = (get(j, i) + get(i, j)) * s;
        *components[k] = (get(k, i) + get(i, k)) * s;
    }
    out.normalizeOr(Quaternion<float>());
}

} // namespace qz::math
