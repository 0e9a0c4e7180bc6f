#pragma once

#include "qz/container/Vector.h"
#include "qz/script/LuaContainer.h"

namespace qz::script {

/// A LuaContainer over a Vector<T> it does not own; derived classes give the type id.
template <typename T>
class TemplatedVectorLuaContainer : public LuaContainer
{
public:
    using VectorType = qz::container::Vector<T>;

    explicit TemplatedVectorLuaContainer(VectorType* vector) : m_vector(vector) {}

    void* getVector() const override { return m_vector; }
    VectorType* getTypedVector() const { return m_vector; }

private:
    VectorType* m_vector;
};

} // namespace qz::script
