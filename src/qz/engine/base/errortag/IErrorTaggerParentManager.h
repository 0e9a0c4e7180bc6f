#pragma once

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::errortag {

/// Decides under which node a node's errors are reported. One implementation is installed
/// process-wide at start-up (ErrorTagger::setParentManager).
class IErrorTaggerParentManager
{
public:
    virtual ~IErrorTaggerParentManager() = default;

    /// The node under which node's errors are reported, or null.
    virtual treebase::IObjectTreeNode* getErrorParent(objectbase::IObject* node) = 0;
};

} // namespace qz::engine::base::errortag
