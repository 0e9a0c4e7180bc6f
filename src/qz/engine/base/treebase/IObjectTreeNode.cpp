#include "qz/engine/base/treebase/IObjectTreeNode.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::treebase {

bool IObjectTreeNode::acceptContainerPropertyChange(ObjectProperty* /*property*/)
{
    return true;
}

QZ_REFLECT(IObjectTreeNode, "Node", 0, "engine.base.treebase", "") {}

} // namespace qz::engine::base::treebase
