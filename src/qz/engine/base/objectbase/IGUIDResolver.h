#pragma once

namespace qz::engine::base {
class GUID;
}

namespace qz::engine::base::treebase {
class IEditableObjectTreeNode;
}

namespace qz::engine::base::objectbase {

/// An outside source of objects by GUID that a manager asks when its own tables hold none:
/// subsystems whose objects live elsewhere register one with the manager of their level.
class IGUIDResolver
{
public:
    virtual ~IGUIDResolver() = default;

    /// The object that answers to guid, or null.
    virtual treebase::IEditableObjectTreeNode* resolveGUID(const GUID& guid) = 0;
};

} // namespace qz::engine::base::objectbase
