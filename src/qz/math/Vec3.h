#pragma once

#include <cmath>

namespace qz::math {

/// A three-component vector; the engine's arithmetic is in T (float), never wider.
template <typename T>
struct Vec3
{
    T x = T(0);
    T y = T(0);
    T z = T(0);

    constexpr Vec3() = default;
    constexpr Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

    T getSquareLength() const { return x * x + y * y + z * z; }
    T getLength() const { return std::sqrt(getSquareLength()); }
    T getDotWith(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    /// Scaled to length 1; (0, 0, 0) when the length is exactly 0.
    Vec3 getNormalized() const { return getNormalizedOr(Vec3()); }
    /// Scaled to length 1; a copy of fallback when the length is exactly 0 (a NaN length
    /// is not 0).
    Vec3 getNormalizedOr(const Vec3& fallback) const
    {
        const T length = getLength();
        if (length == T(0))
            return fallback;
        const T r = T(1) / length;
        return Vec3(x * r, y * r, z * r);
    }

    Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
    Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
    Vec3 operator*(T s) const { return Vec3(x * s, y * s, z * s); }
    /// Every component equal under float comparison: NaN is never equal.
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }
};

using VC3 = Vec3<float>;

} // namespace qz::math
