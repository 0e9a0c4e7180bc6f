#pragma once

namespace qz::engine::base {
class ComponentBase;
}

namespace qz::engine::base::treebase {

class AbstractEditableObjectTreeNode;

/// The one listener a node tells when it becomes dirty (the scene's processing of changed
/// nodes), and of the components added to or removed from it.
class IDirtyObjectListener
{
public:
    virtual ~IDirtyObjectListener() = default;

    virtual void onObjectDirty(AbstractEditableObjectTreeNode* node) = 0;
    virtual void onComponentAdded(ComponentBase* component) = 0;
    virtual void onComponentRemoved(ComponentBase* component) = 0;
};

} // namespace qz::engine::base::treebase
