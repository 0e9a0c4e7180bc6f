#pragma once

#include "qz/container/util/BlockMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace qz::container {

/// The compact array behind the many small pointer lists of objects, classes and
/// components: two words per list (the block and one 32-bit word holding the capacity in
/// its high 16 bits and the size in its low 16 bits). Elements are moved by copying
/// bytes, so only trivially copyable values may be stored, and at most 65535 of them.
///
/// Destruction frees the block only; the objects a pointer list refers to belong to the
/// list's owner. begin() and end() are both null while the list is empty.
///
/// The integral arguments are part of the type's name only; no behaviour depends on them.
template <typename T, int A = 0, int B = 1>
class TinyVector
{
    static_assert(std::is_trivially_copyable_v<T>, "TinyVector moves its elements by copying bytes");
    static_assert(alignof(T) <= 16, "container blocks are 16-byte aligned");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    /// The largest number of elements a TinyVector can hold.
    static constexpr std::uint32_t maxSize = 0xFFFFu;

    TinyVector() noexcept = default;

    /// Zeroes the fields, then assigns.
    TinyVector(const TinyVector& other) { assign(other); }

    TinyVector(TinyVector&& other) noexcept : data_(other.data_), word_(other.word_)
    {
        other.data_ = nullptr;
        other.word_ = 0;
    }

    ~TinyVector() { clearAndFree(); }

    TinyVector& operator=(const TinyVector& other)
    {
        assign(other);
        return *this;
    }

    TinyVector& operator=(TinyVector&& other) noexcept
    {
        if (this != &other) {
            clearAndFree();
            data_ = other.data_;
            word_ = other.word_;
            other.data_ = nullptr;
            other.word_ = 0;
        }
        return *this;
    }

    /// Copy assignment: nothing on self-assignment; otherwise the size drops to 0, and
    /// when the capacity differs from the source's size the block is freed and exactly the
    /// source's size is reserved before the bytes are copied.
    void assign(const TinyVector& other)
    {
        if (this == &other) {
            return;
        }
        const std::uint32_t count = other.size();
        setWord(capacity(), 0);
        if (capacity() != count) {
            shrinkToFit();
            reserve(count);
        }
        if (count > 0) {
            std::memcpy(static_cast<void*>(data_), other.data_, static_cast<std::size_t>(count) * sizeof(T));
        }
        setWord(capacity(), count);
    }

    /// Appends value; when full the capacity grows to floor(3 x size / 2) + 1, or to 65535
    /// once floor(3 x size / 2) reaches 65535. Returns false, storing nothing, when the list
    /// already holds 65535 elements.
    bool pushBack(T value)
    {
        const std::uint32_t count = size();
        std::uint32_t cap = capacity();
        if (count == cap) {
            if (count >= maxSize) {
                return false;
            }
            const std::uint32_t half = count * 3u / 2u;
            const std::uint32_t grown = half >= maxSize ? maxSize : half + 1u;
            if (grown > cap) {
                data_ = reallocateOrThrow(data_, static_cast<std::size_t>(cap) * sizeof(T),
                                          static_cast<std::size_t>(grown) * sizeof(T));
                cap = grown;
                setWord(cap, count);
            }
        }
        data_[count] = value;
        setWord(cap, count + 1u);
        return true;
    }

    /// Removes the last element; nothing when empty.
    void popBack()
    {
        if (size() > 0) {
            setWord(capacity(), size() - 1u);
        }
    }

    /// Grows the block to exactly n slots when the capacity is below n. Requests beyond
    /// 65535 slots are refused.
    void reserve(std::uint32_t n)
    {
        const std::uint32_t cap = capacity();
        if (cap >= n || n > maxSize) {
            return;
        }
        data_ = reallocateOrThrow(data_, static_cast<std::size_t>(cap) * sizeof(T),
                                  static_cast<std::size_t>(n) * sizeof(T));
        setWord(n, size());
    }

    /// Reserves exactly n when the capacity is below n and fills the new slots with fill;
    /// shrinking only lowers the size. A size beyond 65535 is refused (returns false).
    bool resize(std::uint32_t n, T fill = T())
    {
        if (n > maxSize) {
            return false;
        }
        reserve(n);
        for (std::uint32_t i = size(); i < n; ++i) {
            data_[i] = fill;
        }
        setWord(capacity(), n);
        return true;
    }

    /// Reallocates to exactly size slots; an empty list frees its block.
    void shrinkToFit()
    {
        const std::uint32_t count = size();
        const std::uint32_t cap = capacity();
        if (count == cap) {
            return;
        }
        if (count > 0) {
            data_ = reallocateOrThrow(data_, static_cast<std::size_t>(cap) * sizeof(T),
                                      static_cast<std::size_t>(count) * sizeof(T));
        } else {
            util::freeBlock(data_);
            data_ = nullptr;
        }
        setWord(count, count);
    }

    /// Size 0 and the block freed.
    void clearAndFree()
    {
        setWord(capacity(), 0);
        shrinkToFit();
    }

    /// Size 0, keeping the block.
    void clear() { setWord(capacity(), 0); }

    /// Removes the element at position, moving the later ones down. Returns the position
    /// of the element now in the erased slot, or null when the list became empty.
    T* erase(T* position) { return eraseRange(position, position + 1); }

    /// Removes [first, last); returns the new position of the first kept element, or null
    /// when the list became empty.
    T* eraseRange(T* first, T* last)
    {
        const std::uint32_t count = size();
        if (first != last) {
            T* const stop = data_ + count;
            std::memmove(static_cast<void*>(first), last, static_cast<std::size_t>(stop - last) * sizeof(T));
            setWord(capacity(), count - static_cast<std::uint32_t>(last - first));
        }
        return size() == 0 ? nullptr : first;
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

    /// Linear search: the element's position, or end() (null for an empty list).
    T* find(const T& value)
    {
        const std::uint32_t count = size();
        for (std::uint32_t i = 0; i < count; ++i) {
            if (data_[i] == value) {
                return data_ + i;
            }
        }
        return end();
    }

    const T* find(const T& value) const { return const_cast<TinyVector*>(this)->find(value); }

    /// Inserts [first, last) before position: appended one by one with pushBack at end(),
    /// elsewhere with an exact reserve of size + count, the tail moved up and the range
    /// copied into the gap. Returns false, changing nothing, when the result would exceed
    /// 65535 elements.
    bool insertRange(T* position, const T* first, const T* last)
    {
        if (first == last) {
            return true;
        }
        const std::uint32_t count = static_cast<std::uint32_t>(last - first);
        const std::uint32_t oldSize = size();
        if (count > maxSize - oldSize) {
            return false;
        }
        if (overlapsStorage(first, last)) {
            // The range would move under our feet when the block is reallocated.
            TinyVector copy;
            copy.reserve(count);
            std::memcpy(static_cast<void*>(copy.data_), first, static_cast<std::size_t>(count) * sizeof(T));
            copy.setWord(count, count);
            return insertRange(position, copy.data_, copy.data_ + count);
        }
        const std::uint32_t index = (position == nullptr) ? oldSize : static_cast<std::uint32_t>(position - data_);
        if (index >= oldSize) {
            for (const T* p = first; p != last; ++p) {
                pushBack(*p);
            }
            return true;
        }
        reserve(oldSize + count);
        std::memmove(static_cast<void*>(data_ + index + count), data_ + index,
                     static_cast<std::size_t>(oldSize - index) * sizeof(T));
        std::memcpy(static_cast<void*>(data_ + index), first, static_cast<std::size_t>(count) * sizeof(T));
        setWord(capacity(), oldSize + count);
        return true;
    }

    T* begin() noexcept { return size() == 0 ? nullptr : data_; }
    T* end() noexcept { return size() == 0 ? nullptr : data_ + size(); }
    const T* begin() const noexcept { return size() == 0 ? nullptr : data_; }
    const T* end() const noexcept { return size() == 0 ? nullptr : data_ + size(); }

    std::uint32_t size() const noexcept { return word_ & 0xFFFFu; }
    std::uint32_t capacity() const noexcept { return word_ >> 16; }
    bool empty() const noexcept { return size() == 0; }

    /// The size and capacity word: capacity x 65536 + size.
    std::uint32_t getSizeWord() const noexcept { return word_; }

    /// The storage, which may be non-null while the list is empty.
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }

    T& operator[](std::uint32_t index) { return data_[index]; }
    const T& operator[](std::uint32_t index) const { return data_[index]; }

    T& back() { return data_[size() - 1u]; }
    const T& back() const { return data_[size() - 1u]; }

private:
    /// A moved block, or std::bad_alloc with the old block kept.
    static T* reallocateOrThrow(T* block, std::size_t oldBytes, std::size_t newBytes)
    {
        void* moved = util::reallocateBlock(block, oldBytes, newBytes);
        if (moved == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(moved);
    }

    void setWord(std::uint32_t cap, std::uint32_t count) { word_ = (cap << 16) | count; }

    bool overlapsStorage(const T* first, const T* last) const
    {
        if (data_ == nullptr) {
            return false;
        }
        const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(data_);
        const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(data_ + capacity());
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(first);
        const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(last);
        return a < hi && b > lo;
    }

    T* data_ = nullptr;
    std::uint32_t word_ = 0;
};

} // namespace qz::container
