#pragma once

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::treewalker {

/// Receives the nodes a tree walk reports, on the thread that runs the walk.
class IWalkerThreadListener
{
public:
    virtual ~IWalkerThreadListener() = default;
    virtual void onNode(treebase::IObjectTreeNode* node) = 0;
};

} // namespace qz::engine::base::treewalker
