#pragma once

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

namespace qz::engine::base::typebase {

/// A type of the type tree: the named template instances are made from. Its name is the
/// tree node's name.
class TypeBase : public treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(TypeBase, treebase::AbstractEditableObjectTreeNode)

public:
    using AbstractEditableObjectTreeNode::AbstractEditableObjectTreeNode;
};

} // namespace qz::engine::base::typebase
