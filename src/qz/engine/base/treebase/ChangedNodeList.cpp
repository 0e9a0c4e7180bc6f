#include "qz/engine/base/treebase/ChangedNodeList.h"

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

namespace qz::engine::base::treebase {

ChangedNodeList::~ChangedNodeList()
{
    clear();
}

bool ChangedNodeList::add(AbstractEditableObjectTreeNode* node)
{
    if (node == nullptr || contains(node))
        return true;
    const std::int32_t index = static_cast<std::int32_t>(m_nodes.size());
    if (!m_nodes.pushBack(node))
        return false;
    node->setChangedListIndex(index);
    return true;
}

void ChangedNodeList::remove(AbstractEditableObjectTreeNode* node)
{
    if (!contains(node))
        return;
    const std::uint32_t index = static_cast<std::uint32_t>(node->getChangedListIndex());
    AbstractEditableObjectTreeNode* last = m_nodes[m_nodes.size() - 1];
    m_nodes[index] = last;
    last->setChangedListIndex(static_cast<std::int32_t>(index));
    m_nodes.popBack();
    node->setChangedListIndex(-1);
}

bool ChangedNodeList::contains(const AbstractEditableObjectTreeNode* node) const
{
    if (node == nullptr)
        return false;
    const std::int32_t index = node->getChangedListIndex();
    return index >= 0 && static_cast<std::uint32_t>(index) < m_nodes.size() && m_nodes[static_cast<std::uint32_t>(index)] == node;
}

void ChangedNodeList::clear()
{
    for (std::uint32_t i = 0; i < m_nodes.size(); ++i)
        m_nodes[i]->setChangedListIndex(-1);
    m_nodes.clear();
}

} // namespace qz::engine::base::treebase
