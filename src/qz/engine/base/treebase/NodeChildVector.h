#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/VectorObjectTreeNodeIterator.h"
#include "qz/lang/SharedPointer.h"

#include <cstdint>

namespace qz::engine::base::treebase {

// The child-list operations of node classes that keep their children of one class T in a
// vector, in the order added, with the owner as each child's parent.

/// Appends child to children and makes owner its parent, taking it from its old parent
/// first. Null, changing nothing, when child is not a T, is the owner itself, or its old
/// parent refuses to let it go.
template <typename T>
T* adoptChild(AbstractEditableObjectTreeNode& owner, qz::container::Vector<T*>& children, IObjectTreeNode* child)
{
    T* node = dynamic_cast<T*>(child);
    if (node == nullptr || static_cast<IObjectTreeNode*>(node) == &owner)
        return nullptr;
    if (IObjectTreeNode* parent = node->getParent())
    {
        if (!parent->removeChild(node))
            return nullptr;
    }
    node->setParent(&owner);
    children.pushBack(node);
    return node;
}

/// Removes the first occurrence of child from children, keeping the others' order, and
/// clears its parent; null when child is not among them.
template <typename T>
T* releaseChild(qz::container::Vector<T*>& children, IObjectTreeNode* child)
{
    for (std::uint32_t i = 0; i < children.size(); ++i)
    {
        if (children[i] == child)
        {
            T* node = children[i];
            children.erase(children.begin() + i);
            node->setParent(nullptr);
            return node;
        }
    }
    return nullptr;
}

template <typename T>
qz::lang::SharedPointer<IObjectTreeNodeIterator> makeChildIterator(const qz::container::Vector<T*>& children)
{
    return qz::lang::SharedPointer<IObjectTreeNodeIterator>(new VectorObjectTreeNodeIterator<T>(children));
}

template <typename T>
qz::lang::SharedPointer<IConstObjectTreeNodeIterator> makeConstChildIterator(
    const qz::container::Vector<T*>& children)
{
    return qz::lang::SharedPointer<IConstObjectTreeNodeIterator>(new ConstVectorObjectTreeNodeIterator<T>(children));
}

} // namespace qz::engine::base::treebase
