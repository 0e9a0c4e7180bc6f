#include "qz/engine/base/ComponentErrorTagParentManager.h"

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::base {

treebase::IObjectTreeNode* ComponentErrorTagParentManager::getErrorParent(objectbase::IObject* node)
{
    auto* treeNode = dynamic_cast<treebase::IObjectTreeNode*>(node);
    if (treeNode == nullptr)
        return nullptr;
    if (ComponentBase* component = ComponentBase::cast(node); component != nullptr && component->hasOwner())
        return component->getFinalOwner();
    return treeNode->getParent();
}

} // namespace qz::engine::base
