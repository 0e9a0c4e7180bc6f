#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::module {

/// The common base of the module tree: the module root, the modules and their module
/// scenes. A named tree node that owns its children and carries the started mark that the
/// lifecycle hooks set and clear.
class AbstractModuleTreeObject : public qz::engine::base::treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(AbstractModuleTreeObject, qz::engine::base::treebase::AbstractEditableObjectTreeNode)

public:
    explicit AbstractModuleTreeObject(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Leaves the parent, deletes the children through the object manager (a child it
    /// cannot reach is only detached) and gives up the name.
    ~AbstractModuleTreeObject() override;

    // Tree node
    /// A child that has another parent is taken from it first; false when that parent
    /// refuses or the child is not a module tree object.
    bool addChild(qz::engine::base::treebase::IObjectTreeNode* child) override;
    /// False when child is not among the children; the others keep their order.
    bool removeChild(qz::engine::base::treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<qz::engine::base::treebase::IConstObjectTreeNodeIterator> getChildIterator()
        const override;
    qz::lang::SharedPointer<qz::engine::base::treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;
    bool hasName() const override;
    const qz::string::DynamicString& getName() const override;
    /// The raw store of the object manager's rename.
    void storeName(const qz::string::DynamicString& name) override;
    /// Renames through the "Name" property, so that the object manager's index follows.
    void setNameProperty(const qz::string::DynamicString& name) override;

    /// Empty here; called once loading a level has finished.
    virtual void onLoadingFinished();
    /// Sets the started mark and answers true; false from an override means it failed to
    /// start. Overrides keep the mark as this does.
    virtual bool start();
    /// Clears the started mark.
    virtual void stop();
    /// The per-phase work of one sub-step of a running scene; empty here.
    virtual void updatePhase(std::int32_t phase, float seconds);
    /// The per-phase work after a frame's last sub-step; empty here.
    virtual void postUpdatePhase(std::int32_t phase, float seconds);
    /// The per-frame update with the step in seconds; empty here.
    virtual void update(float seconds);
    /// The child at index; null outside the children.
    virtual AbstractModuleTreeObject* getChild(std::int32_t index) const;

    bool isStarted() const { return m_started; }
    /// Order key of module updates and of module-scene phases; 0 unless the creator sets it.
    std::int32_t getUpdatePriority() const { return m_updatePriority; }
    void setUpdatePriority(std::int32_t priority) { m_updatePriority = priority; }

    /// Stores the named property's default through its setter (forced, so the setter runs
    /// even for an equal value) and clears its overridden mark; an unknown name changes
    /// nothing.
    void resetPropertyValue(const char* propertyName);

protected:
    /// resetPropertyValue for the property at index.
    void resetPropertyAt(std::int32_t index);

private:
    qz::string::DynamicString m_name;
    qz::container::Vector<AbstractModuleTreeObject*> m_children;
    bool m_started = false;
    std::int32_t m_updatePriority = 0;
};

} // namespace qz::engine::module
