#pragma once

#include <cmath>

namespace qz::math {

/// A four-component vector; the engine's arithmetic is in T (float), never wider.
template <typename T>
struct Vec4
{
    T x = T(0);
    T y = T(0);
    T z = T(0);
    T w = T(0);

    constexpr Vec4() = default;
    constexpr Vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}

    T getSquareLength() const { return x * x + y * y + z * z + w * w; }
    T getLength() const { return std::sqrt(getSquareLength()); }

    Vec4 operator+(const Vec4& o) const { return Vec4(x + o.x, y + o.y, z + o.z, w + o.w); }
    Vec4 operator-(const Vec4& o) const { return Vec4(x - o.x, y - o.y, z - o.z, w - o.w); }
    Vec4 operator*(T s) const { return Vec4(x * s, y * s, z * s, w * s); }
    /// Every component equal under float comparison: NaN is never equal.
    bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Vec4& o) const { return !(*this == o); }
};

using VC4 = Vec4<float>;

} // namespace qz::math
