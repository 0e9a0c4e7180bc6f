#pragma once

#include "qz/engine/base/Layer.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

#include <cstdint>

namespace qz::engine::base {

/// An instance in the object tree: entities, their children and their components
/// (components are instances too). Only what the filters and walkers ask of an instance is
/// here: its layer, its type and its components.
class InstanceBase : public treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(InstanceBase, treebase::AbstractEditableObjectTreeNode)

public:
    using AbstractEditableObjectTreeNode::AbstractEditableObjectTreeNode;

    /// LayerDefault; entities answer their own layer, components their final owner's.
    virtual Layer getLayer() const;
    /// The handle of the instance's type.
    virtual handle::UH getTypeUH() const = 0;
    virtual std::int32_t getNumComponents() const = 0;
    /// Null when index is negative or not below the count.
    virtual InstanceBase* getComponent(std::int32_t index) const = 0;
    /// The first component whose class is objectClass or derives from it; null when none.
    InstanceBase* findComponentByClass(const objectbase::ObjectClass* objectClass) const;
};

} // namespace qz::engine::base
