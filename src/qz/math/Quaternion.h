#pragma once

#include "qz/math/Vec3.h"

#include <cmath>

namespace qz::math {

/// A rotation quaternion (x, y, z, w), w the scalar part. Its matrix multiplies row vectors
/// from the left, so getRotated is the transpose of the usual rotation matrix times v.
template <typename T>
struct Quaternion
{
    T x = T(0);
    T y = T(0);
    T z = T(0);
    T w = T(1);

    /// The identity.
    constexpr Quaternion() = default;
    constexpr Quaternion(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// The Hamilton product this ⊗ q.
    Quaternion operator*(const Quaternion& q) const
    {
        return Quaternion(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                          w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z);
    }

    T getSquareLength() const { return x * x + y * y + z * z + w * w; }

    /// Q_X(-a) ⊗ Q_Z(c) ⊗ Q_Y(-b); an angle of magnitude at most 1e-4 leaves its factor out,
    /// so three tiny angles give exactly the identity. Not normalised.
    void setFromEulerAngles(T a, T b, T c)
    {
        Quaternion result;
        if (!isNegligibleAngle(a))
            result = result * makeAxisFactor(0, -a);
        if (!isNegligibleAngle(c))
            result = result * makeAxisFactor(2, c);
        if (!isNegligibleAngle(b))
            result = result * makeAxisFactor(1, -b);
        *this = result;
    }

    /// The angles (a, b, c) from which setFromEulerAngles rebuilds this rotation.
    Vec3<T> toEulerAngles() const
    {
        const T halfPi = T(1.57079637f); // the float 0x3FC90FDB
        const T g = T(2) * (x * y - w * z);
        if (g > T(0.999998f))
            return Vec3<T>(T(0), std::atan2(T(2) * (x * z - w * y), T(1) - T(2) * (x * x + y * y)), -halfPi);
        if (g < T(-0.999998f))
            return Vec3<T>(T(0), std::atan2(T(2) * (x * z - w * y), T(1) - T(2) * (x * x + y * y)), halfPi);
        return Vec3<T>(std::atan2(T(-2) * (y * z + w * x), T(1) - T(2) * (x * x + z * z)),
                       std::atan2(T(-2) * (x * z + w * y), T(1) - T(2) * (y * y + z * z)), -std::asin(g));
    }

    /// The row vector v times the rotation matrix R of this quaternion (R^T·v); assumes a unit
    /// quaternion and does not normalise.
    Vec3<T> getRotated(const Vec3<T>& v) const
    {
        return Vec3<T>((T(1) - T(2) * (y * y + z * z)) * v.x + T(2) * (x * y + w * z) * v.y +
                               T(2) * (x * z - w * y) * v.z,
                       T(2) * (x * y - w * z) * v.x + (T(1) - T(2) * (x * x + z * z)) * v.y +
                               T(2) * (y * z + w * x) * v.z,
                       T(2) * (x * z + w * y) * v.x + T(2) * (y * z - w * x) * v.y +
                               (T(1) - T(2) * (x * x + y * y)) * v.z);
    }

    /// (-x, -y, -z, w): the inverse of a unit quaternion.
    Quaternion getConjugate() const { return Quaternion(-x, -y, -z, w); }

    /// Same rotation within 1e-4 per component; q and -q are the same rotation.
    bool isSameRotation(const Quaternion& o) const
    {
        const T tolerance = T(1e-4f);
        if ((w < T(0)) != (o.w < T(0)))
            return std::fabs(x + o.x) < tolerance && std::fabs(y + o.y) < tolerance &&
                   std::fabs(z + o.z) < tolerance && std::fabs(w + o.w) < tolerance;
        return std::fabs(x - o.x) < tolerance && std::fabs(y - o.y) < tolerance && std::fabs(z - o.z) < tolerance &&
               std::fabs(w - o.w) < tolerance;
    }

    /// The axis and the angle (radians) of the rotation: h = acos(w), w clamped to [-1, 1];
    /// the angle is 2h about (x, y, z) / sin h. A half-angle of magnitude at most 0.001 (the
    /// identity, also w slightly above 1) or a result that is not finite gives angle 0 about
    /// (1, 0, 0).
    void toAxisAngle(Vec3<T>& axis, T& angle) const
    {
        const T clamped = w < T(-1) ? T(-1) : (w > T(1) ? T(1) : w);
        const T h = std::acos(clamped);
        if (std::fabs(h) > T(0.001f))
        {
            const T s = std::sin(h);
            axis = Vec3<T>(x / s, y / s, z / s);
            angle = T(2) * h;
            if (std::isfinite(axis.x) && std::isfinite(axis.y) && std::isfinite(axis.z))
                return;
        }
        axis = Vec3<T>(T(1), T(0), T(0));
        angle = T(0);
    }

    /// Divides by the length; becomes fallback when the squared length is at most 1e-5.
    void normalizeOr(const Quaternion& fallback)
    {
        const T squareLength = getSquareLength();
        if (squareLength <= T(1e-5f))
        {
            *this = fallback;
            return;
        }
        const T length = std::sqrt(squareLength);
        x = x / length;
        y = y / length;
        z = z / length;
        w = w / length;
    }

private:
    static bool isNegligibleAngle(T angle) { return std::fabs(angle) <= T(1e-4f); }

    /// The rotation by angle about axis 0 (x), 1 (y) or 2 (z). The sine and cosine are taken
    /// in double from the float half-angle.
    static Quaternion makeAxisFactor(int axis, T angle)
    {
        const T half = angle * T(0.5f);
        const T s = static_cast<T>(std::sin(static_cast<double>(half)));
        const T c = static_cast<T>(std::cos(static_cast<double>(half)));
        Quaternion q(T(0), T(0), T(0), c);
        (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
        return q;
    }
};

using QUAT = Quaternion<float>;

} // namespace qz::math
