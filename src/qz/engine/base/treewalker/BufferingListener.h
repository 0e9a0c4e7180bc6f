#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/IWalkerThreadListener.h"

namespace qz::engine::base::treewalker {

/// Keeps the reported nodes in order, for a walk that delivers them at its end.
class BufferingListener : public IWalkerThreadListener
{
public:
    void onNode(treebase::IObjectTreeNode* node) override { m_nodes.pushBack(node); }

    const qz::container::Vector<treebase::IObjectTreeNode*>& getNodes() const { return m_nodes; }

private:
    qz::container::Vector<treebase::IObjectTreeNode*> m_nodes;
};

} // namespace qz::engine::base::treewalker
