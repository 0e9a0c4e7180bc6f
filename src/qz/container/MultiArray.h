#pragma once

#include "qz/container/Vector.h"

#include <cstddef>
#include <cstdint>

namespace qz::container {

template <typename T, std::size_t N>
class MultiArray;

/// A partly subscripted MultiArray: the element block, the number of dimensions left and
/// the linear offset reached so far. Subscripting takes the last dimension left first.
template <typename T, std::size_t D>
class MultiArrayView
{
public:
    MultiArrayView(T* elements, const std::uint32_t* extents, std::size_t offset)
        : elements_(elements), extents_(extents), offset_(offset)
    {
    }

    /// Narrows to the dimension below: offset + index x (product of the extents still
    /// left below it).
    decltype(auto) operator[](std::uint32_t index) const
    {
        std::size_t stride = 1;
        for (std::size_t d = 0; d + 1 < D; ++d) {
            stride *= extents_[d];
        }
        const std::size_t offset = offset_ + static_cast<std::size_t>(index) * stride;
        if constexpr (D == 1) {
            return static_cast<T&>(elements_[offset]);
        } else {
            return MultiArrayView<T, D - 1>(elements_, extents_, offset);
        }
    }

private:
    T* elements_;
    const std::uint32_t* extents_;
    std::size_t offset_;
};

/// An N-dimensional array in one contiguous block. Extent 0 is the fastest-running
/// dimension: a two-dimensional array is read as array[y][x], and element (x, y) sits at
/// linear index y x extent(0) + x.
template <typename T, std::size_t N>
class MultiArray
{
    static_assert(N >= 1, "a MultiArray has at least one dimension");

public:
    MultiArray() = default;

    /// Builds with the given extents, fastest dimension first (width, then height).
    template <typename... E>
    explicit MultiArray(E... extents)
    {
        resize(extents...);
    }

    /// Replaces the contents with extent(0) x ... x extent(N-1) copies of fill; extents
    /// are given fastest dimension first. Any extent 0 gives an empty array. False, with
    /// the array as it was, when the product of the extents is more elements than the
    /// storage can hold; growth that cannot be allocated throws std::bad_alloc, the array
    /// as it was.
    template <typename... E>
    bool resize(E... extents)
    {
        static_assert(sizeof...(E) == N, "one extent per dimension");
        const std::uint32_t given[N] = {static_cast<std::uint32_t>(extents)...};
        return resizeWith(given, T());
    }

    /// As resize, with fill copied into every element.
    bool resizeWith(const std::uint32_t (&extents)[N], const T& fill)
    {
        std::uint64_t total = 1;
        for (std::size_t d = 0; d < N; ++d) {
            if (extents[d] == 0) {
                total = 0;
                break;
            }
        }
        for (std::size_t d = 0; d < N && total != 0; ++d) {
            if (__builtin_mul_overflow(total, std::uint64_t{extents[d]}, &total)
                || total > Vector<T>::maxCapacity) {
                return false;
            }
        }
        Vector<T> elements;
        elements.resize(static_cast<std::uint32_t>(total), fill);
        elements_ = std::move(elements);
        for (std::size_t d = 0; d < N; ++d) {
            extents_[d] = extents[d];
        }
        return true;
    }

    std::uint32_t getExtent(std::size_t dimension) const { return extents_[dimension]; }

    /// The number of elements (the product of the extents).
    std::uint32_t getElementCount() const { return elements_.size(); }

    /// Subscripts the last dimension.
    decltype(auto) operator[](std::uint32_t index)
    {
        return MultiArrayView<T, N>(elements_.data(), extents_, 0)[index];
    }

    decltype(auto) operator[](std::uint32_t index) const
    {
        return MultiArrayView<const T, N>(elements_.data(), extents_, 0)[index];
    }

    /// Element by linear index (row by row, extent 0 fastest).
    T& atLinear(std::size_t index) { return elements_[static_cast<std::uint32_t>(index)]; }
    const T& atLinear(std::size_t index) const { return elements_[static_cast<std::uint32_t>(index)]; }

    /// Row-by-row iteration; both null while the array has no elements.
    T* begin() { return elements_.begin(); }
    T* end() { return elements_.end(); }
    const T* begin() const { return elements_.begin(); }
    const T* end() const { return elements_.end(); }

private:
    Vector<T> elements_;
    std::uint32_t extents_[N] = {};
};

} // namespace qz::container
