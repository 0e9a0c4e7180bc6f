#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::treebase {

bool IEditableObjectTreeNode::isResourcePlaceholder() const
{
    return false;
}

QZ_REFLECT(IEditableObjectTreeNode, "ENod", 0, "engine.base.treebase", "") {}

} // namespace qz::engine::base::treebase
