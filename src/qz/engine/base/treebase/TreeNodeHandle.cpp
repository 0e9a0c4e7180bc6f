#include "qz/engine/base/treebase/TreeNodeHandle.h"

#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

namespace qz::engine::base::treebase {

TreeNodeHandle::TreeNodeHandle(const IObjectTreeNode* node)
{
    if (node == nullptr)
        return;
    m_uh = node->getUnifiedHandle();
    if (const auto* editable = dynamic_cast<const AbstractEditableObjectTreeNode*>(node))
    {
        if (const objectbase::ObjectManager* manager = editable->getObjectManager())
            m_manager = manager->getLink();
    }
}

IObjectTreeNode* TreeNodeHandle::resolve() const
{
    if (m_manager == nullptr || m_manager->manager == nullptr || m_uh == handle::UH_NONE)
        return nullptr;
    return m_manager->manager->getObjectByUH(m_uh);
}

} // namespace qz::engine::base::treebase
