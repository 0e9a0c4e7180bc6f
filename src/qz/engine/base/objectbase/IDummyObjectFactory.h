#pragma once

namespace qz::engine::base {
class GUID;
}

namespace qz::engine::base::treebase {
class IEditableObjectTreeNode;
}

namespace qz::engine::base::objectbase {

/// Stands in for objects that are missing: the type and resource managers register one
/// with their object manager so that a name-derived GUID that no object answers to still
/// resolves, to a placeholder.
class IDummyObjectFactory
{
public:
    virtual ~IDummyObjectFactory() = default;

    /// An existing or new placeholder that answers to guid when the GUID is of the kind
    /// this factory serves, else null.
    virtual treebase::IEditableObjectTreeNode* createDummy(const GUID& guid) = 0;
};

} // namespace qz::engine::base::objectbase
