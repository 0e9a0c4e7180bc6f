#pragma once

#include <cmath>

namespace qz::math {

/// A two-component vector; the engine's arithmetic is in T (float), never wider.
template <typename T>
struct Vec2
{
    T x = T(0);
    T y = T(0);

    constexpr Vec2() = default;
    constexpr Vec2(T x_, T y_) : x(x_), y(y_) {}

    T getSquareLength() const { return x * x + y * y; }
    T getLength() const { return std::sqrt(getSquareLength()); }
    /// Scaled to length 1; (0, 0) when the length is exactly 0.
    Vec2 getNormalized() const
    {
        const T length = getLength();
        if (length == T(0))
            return Vec2();
        const T r = T(1) / length;
        return Vec2(x * r, y * r);
    }

    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2 operator*(T s) const { return Vec2(x * s, y * s); }
    /// Every component equal under float comparison: NaN is never equal.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
};

using VC2 = Vec2<float>;

} // namespace qz::math
