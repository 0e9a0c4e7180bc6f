#pragma once

#include <cstdint>

namespace qz::container::util {

/// A forward position over a Vector or TinyVector, for the script iterator template:
/// next() answers the element at the index and advances, or the end value once the index
/// has reached the container's size. The container must outlive the wrapper.
template <typename Container, typename T>
class VectorIteratorWrapper
{
public:
    explicit VectorIteratorWrapper(Container& container, T endValue = T())
        : container_(&container), endValue_(endValue)
    {
    }

    T next()
    {
        if (index_ >= container_->size()) {
            return endValue_;
        }
        return (*container_)[index_++];
    }

    bool hasNext() const { return index_ < container_->size(); }

    void reset() { index_ = 0; }

    std::uint32_t getIndex() const { return index_; }

private:
    Container* container_;
    T endValue_;
    std::uint32_t index_ = 0;
};

/// Implements an iterator interface whose one operation is `T next()` over a Vector or
/// TinyVector: answers each element in turn, then the end value (null). The container must
/// outlive the iterator.
template <typename Container, typename T, typename Interface>
class VectorIteratorWrapperImplementingInterface : public Interface
{
public:
    explicit VectorIteratorWrapperImplementingInterface(Container& container, T endValue = nullptr)
        : container_(&container), endValue_(endValue)
    {
    }

    ~VectorIteratorWrapperImplementingInterface() override = default;

    T next() override
    {
        if (index_ >= container_->size()) {
            return endValue_;
        }
        return (*container_)[index_++];
    }

protected:
    Container* container_;
    T endValue_;
    std::uint32_t index_ = 0;
};

/// The read-only twin of VectorIteratorWrapperImplementingInterface, over a const
/// container (T is then a pointer to const).
template <typename Container, typename T, typename Interface>
class ConstVectorIteratorWrapperImplementingInterface : public Interface
{
public:
    explicit ConstVectorIteratorWrapperImplementingInterface(const Container& container, T endValue = nullptr)
        : container_(&container), endValue_(endValue)
    {
    }

    ~ConstVectorIteratorWrapperImplementingInterface() override = default;

    T next() override
    {
        if (index_ >= container_->size()) {
            return endValue_;
        }
        return (*container_)[index_++];
    }

protected:
    const Container* container_;
    T endValue_;
    std::uint32_t index_ = 0;
};

} // namespace qz::container::util
