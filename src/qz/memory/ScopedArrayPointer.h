#pragma once

#include <cstddef>

namespace qz::memory {

/// Owns an array of a size fixed at construction; frees it when destroyed unless it was
/// handed out with release.
template <typename T>
class ScopedArrayPointer
{
public:
    explicit ScopedArrayPointer(std::size_t size = 0) : m_size(size) {}
    ~ScopedArrayPointer() { delete[] m_array; }

    ScopedArrayPointer(const ScopedArrayPointer&) = delete;
    ScopedArrayPointer& operator=(const ScopedArrayPointer&) = delete;

    /// Allocates an array of the stored size (value-initialised), freeing any array held.
    T* allocate()
    {
        delete[] m_array;
        m_array = new T[m_size]();
        return m_array;
    }

    /// Hands the array out; the caller frees it with delete[].
    T* release()
    {
        T* array = m_array;
        m_array = nullptr;
        return array;
    }

    T* get() const { return m_array; }
    std::size_t getSize() const { return m_size; }
    T& operator[](std::size_t index) const { return m_array[index]; }

private:
    T* m_array = nullptr;
    std::size_t m_size;
};

} // namespace qz::memory
