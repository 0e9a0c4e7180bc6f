#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"

#include <cstdint>

namespace qz::engine::base::treebase {

/// Walks a node's child vector from the first child, reading the live vector: a child that
/// leaves the vector while the walk is on is not yielded. T is a node class.
template <typename T>
class VectorObjectTreeNodeIterator : public IObjectTreeNodeIterator
{
public:
    explicit VectorObjectTreeNodeIterator(const qz::container::Vector<T*>& children) : m_children(children) {}

    IObjectTreeNode* next() override { return m_index < m_children.size() ? m_children[m_index++] : nullptr; }

private:
    const qz::container::Vector<T*>& m_children;
    std::uint32_t m_index = 0;
};

/// The read-only form of VectorObjectTreeNodeIterator.
template <typename T>
class ConstVectorObjectTreeNodeIterator : public IConstObjectTreeNodeIterator
{
public:
    explicit ConstVectorObjectTreeNodeIterator(const qz::container::Vector<T*>& children) : m_children(children) {}

    const IObjectTreeNode* next() override { return m_index < m_children.size() ? m_children[m_index++] : nullptr; }

private:
    const qz::container::Vector<T*>& m_children;
    std::uint32_t m_index = 0;
};

} // namespace qz::engine::base::treebase
