#pragma once

#include "qz/container/util/BlockMemory.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace qz::container {

/// The engine's general growable array. Elements are relocated one by one (constructed in
/// the new block, destroyed in the old one), so any copyable type may be stored.
///
/// Growth whose block cannot be had (the heap is out, or the block would pass the
/// containers' limit) throws std::bad_alloc before the vector changes.
///
/// Iteration positions are plain pointers: begin() and end() are both null while the
/// vector is empty, whatever storage it still owns, so code compares positions against
/// them and never against the storage itself.
///
/// The integral arguments are part of the type's name only; no behaviour depends on them.
template <typename T, int A = 0, int B = 1>
class Vector
{
    static_assert(alignof(T) <= 16, "container blocks are 16-byte aligned");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    /// The largest capacity the doubling rule ever asks for.
    static constexpr std::uint32_t maxCapacity = 0x80000000u;

    Vector() noexcept = default;

    /// Zeroes the fields, then assigns.
    Vector(const Vector& other) { assign(other); }

    Vector(Vector&& other) noexcept
        : data_(other.data_), size_(other.size_), capacity_(other.capacity_)
    {
        other.data_ = nullptr;
        other.size_ = 0;
        other.capacity_ = 0;
    }

    ~Vector() { clearAndFree(); }

    Vector& operator=(const Vector& other)
    {
        assign(other);
        return *this;
    }

    Vector& operator=(Vector&& other) noexcept
    {
        if (this != &other) {
            clearAndFree();
            data_ = other.data_;
            size_ = other.size_;
            capacity_ = other.capacity_;
            other.data_ = nullptr;
            other.size_ = 0;
            other.capacity_ = 0;
        }
        return *this;
    }

    /// Copy assignment: nothing on self-assignment; otherwise the target is emptied, and
    /// when its capacity differs from the source's size its block is freed and exactly the
    /// source's size is reserved before the elements are copied.
    void assign(const Vector& other)
    {
        if (this == &other) {
            return;
        }
        clear();
        if (capacity_ != other.size_) {
            shrinkToFit();
            reserve(other.size_);
        }
        for (std::uint32_t i = 0; i < other.size_; ++i) {
            ::new (static_cast<void*>(data_ + i)) T(other.data_[i]);
        }
        size_ = other.size_;
    }

    /// Appends a copy of value, doubling the capacity when full (1 for an empty vector).
    /// Returns false, storing nothing, only when the vector already holds maxCapacity
    /// elements.
    bool pushBack(const T& value)
    {
        if (size_ == capacity_) {
            if (size_ >= maxCapacity) {
                return false;
            }
            // The value may live in this vector's own block: copy it before reallocating.
            T copy(value);
            reserve(grownCapacity());
            ::new (static_cast<void*>(data_ + size_)) T(std::move(copy));
        } else {
            ::new (static_cast<void*>(data_ + size_)) T(value);
        }
        ++size_;
        return true;
    }

    bool pushBack(T&& value)
    {
        if (size_ == capacity_) {
            if (size_ >= maxCapacity) {
                return false;
            }
            T moved(std::move(value));
            reserve(grownCapacity());
            ::new (static_cast<void*>(data_ + size_)) T(std::move(moved));
        } else {
            ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
        }
        ++size_;
        return true;
    }

    /// Removes the last element; nothing when empty.
    void popBack()
    {
        if (size_ > 0) {
            --size_;
            data_[size_].~T();
        }
    }

    /// Makes the capacity at least n (exactly n when it grows); never shrinks.
    void reserve(std::uint32_t n)
    {
        if (capacity_ >= n) {
            return;
        }
        relocate(n);
    }

    /// Grows to exactly n slots when the capacity is below n (no doubling) and fills every
    /// new slot with a copy of fill; shrinking destroys the elements past n and keeps the
    /// block.
    void resize(std::uint32_t n, const T& fill = T())
    {
        if (n <= size_) {
            while (size_ > n) {
                popBack();
            }
            return;
        }
        if (capacity_ < n) {
            T copy(fill);
            reserve(n);
            constructFill(n, copy);
        } else {
            constructFill(n, fill);
        }
    }

    /// Reallocates to exactly size elements; an empty vector frees its block.
    void shrinkToFit()
    {
        if (size_ == capacity_) {
            return;
        }
        relocate(size_);
    }

    /// Destroys every element and frees the block.
    void clearAndFree()
    {
        clear();
        shrinkToFit();
    }

    /// Destroys every element and sets the size to 0, keeping the block.
    void clear()
    {
        for (std::uint32_t i = 0; i < size_; ++i) {
            data_[i].~T();
        }
        size_ = 0;
    }

    /// Removes the element at position, moving the later ones down. Returns the position
    /// of the element that now occupies the erased slot, or null when the vector became
    /// empty.
    T* erase(T* position) { return eraseRange(position, position + 1); }

    /// Removes [first, last), moving the tail down. Returns the new position of the first
    /// kept element, or null when the vector became empty.
    T* eraseRange(T* first, T* last)
    {
        if (first == last) {
            return size_ == 0 ? nullptr : first;
        }
        T* const stop = data_ + size_;
        T* to = first;
        for (T* from = last; from != stop; ++from, ++to) {
            *to = std::move(*from);
        }
        const std::uint32_t removed = static_cast<std::uint32_t>(last - first);
        for (T* p = to; p != stop; ++p) {
            p->~T();
        }
        size_ -= removed;
        return size_ == 0 ? nullptr : first;
    }

    /// Erases the first element equal to value; returns whether one was found.
    bool remove(const T& value)
    {
        T* found = find(value);
        if (found == end()) {
            return false;
        }
        erase(found);
        return true;
    }

    /// Linear search: the element's position, or end() (null for an empty vector).
    T* find(const T& value)
    {
        for (std::uint32_t i = 0; i < size_; ++i) {
            if (data_[i] == value) {
                return data_ + i;
            }
        }
        return end();
    }

    const T* find(const T& value) const { return const_cast<Vector*>(this)->find(value); }

    /// Inserts [first, last) before position. At end() the elements are appended one by
    /// one (so the doubling rule applies); elsewhere exactly size + count slots are
    /// reserved, the tail moves up and the range is copied into the gap.
    void insertRange(T* position, const T* first, const T* last)
    {
        if (first == last) {
            return;
        }
        if (overlapsStorage(first, last)) {
            // The range would move under our feet when the block is reallocated.
            Vector copy;
            copy.reserve(static_cast<std::uint32_t>(last - first));
            for (const T* p = first; p != last; ++p) {
                copy.pushBack(*p);
            }
            insertRange(position, copy.data_, copy.data_ + copy.size_);
            return;
        }
        const std::uint32_t index = (position == nullptr) ? size_ : static_cast<std::uint32_t>(position - data_);
        if (index >= size_) {
            for (const T* p = first; p != last; ++p) {
                pushBack(*p);
            }
            return;
        }
        const std::uint32_t count = static_cast<std::uint32_t>(last - first);
        reserve(size_ + count);
        // Move the tail up by count slots, starting from the last element.
        for (std::uint32_t j = size_ + count; j-- > index + count;) {
            const std::uint32_t from = j - count;
            if (j >= size_) {
                ::new (static_cast<void*>(data_ + j)) T(std::move(data_[from]));
            } else {
                data_[j] = std::move(data_[from]);
            }
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint32_t slot = index + k;
            if (slot < size_) {
                data_[slot] = first[k];
            } else {
                ::new (static_cast<void*>(data_ + slot)) T(first[k]);
            }
        }
        size_ += count;
    }

    T* begin() noexcept { return size_ == 0 ? nullptr : data_; }
    T* end() noexcept { return size_ == 0 ? nullptr : data_ + size_; }
    const T* begin() const noexcept { return size_ == 0 ? nullptr : data_; }
    const T* end() const noexcept { return size_ == 0 ? nullptr : data_ + size_; }

    std::uint32_t size() const noexcept { return size_; }
    std::uint32_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }

    /// The storage, which may be non-null while the vector is empty.
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }

    T& operator[](std::uint32_t index) { return data_[index]; }
    const T& operator[](std::uint32_t index) const { return data_[index]; }

    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

private:
    std::uint32_t grownCapacity() const
    {
        if (size_ == 0) {
            return 1;
        }
        return size_ >= maxCapacity / 2 ? maxCapacity : size_ * 2;
    }

    void constructFill(std::uint32_t n, const T& fill)
    {
        while (size_ < n) {
            ::new (static_cast<void*>(data_ + size_)) T(fill);
            ++size_;
        }
    }

    bool overlapsStorage(const T* first, const T* last) const
    {
        if (data_ == nullptr) {
            return false;
        }
        const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(data_);
        const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(data_ + capacity_);
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(first);
        const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(last);
        return a < hi && b > lo;
    }

    /// Moves the elements into a block of exactly n slots (none when n is 0). Throws
    /// std::bad_alloc, with nothing changed, when the block cannot be had.
    void relocate(std::uint32_t n)
    {
        T* block = nullptr;
        if (n > 0) {
            block = static_cast<T*>(util::allocateBlock(static_cast<std::size_t>(n) * sizeof(T)));
            if (block == nullptr) {
                throw std::bad_alloc();
            }
            for (std::uint32_t i = 0; i < size_; ++i) {
                ::new (static_cast<void*>(block + i)) T(std::move(data_[i]));
                data_[i].~T();
            }
        }
        util::freeBlock(data_);
        data_ = block;
        capacity_ = n;
    }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

} // namespace qz::container
