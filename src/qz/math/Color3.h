#pragma once

namespace qz::math {

/// A colour of three components; the engine's arithmetic is in T (float), never wider.
template <typename T>
struct Color3
{
    T r = T(0);
    T g = T(0);
    T b = T(0);

    constexpr Color3() = default;
    constexpr Color3(T r_, T g_, T b_) : r(r_), g(g_), b(b_) {}

    /// Every component equal under float comparison: NaN is never equal.
    bool operator==(const Color3& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3& o) const { return !(*this == o); }
};

} // namespace qz::math
