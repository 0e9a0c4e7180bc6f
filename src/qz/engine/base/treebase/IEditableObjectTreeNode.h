#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::string {
class TemporaryHeapString;
}

namespace qz::engine::base::treebase {

/// A tree node that carries an identity the object manager indexes (handle, GUID, name) and
/// that tools can edit. Only the manager writes the handle, GUID and name records (setUH,
/// storeGUID, storeName), so that its indexes stay right; everyone else goes through setGUID
/// and the node's setName.
class IEditableObjectTreeNode : public IObjectTreeNode
{
    QZ_OBJECT(IEditableObjectTreeNode, IObjectTreeNode)

public:
    /// Asks the object manager to move the node to guid; an equal GUID changes nothing.
    virtual void setGUID(const GUID& guid) = 0;
    virtual const GUID& getGUID() const = 0;
    virtual bool hasName() const = 0;
    virtual void setNameProperty(const qz::string::DynamicString& name) = 0;
    virtual const qz::string::DynamicString& getName() const = 0;
    /// Only the stand-in that holds a resource's place answers true.
    virtual bool isResourcePlaceholder() const;
    virtual qz::string::TemporaryHeapString getDescription() const = 0;

    /// The manager's side of identity: handle on registration, GUID when indexed (generated
    /// tells a GUID the manager just made for a new object from an assigned one), the name
    /// on renaming.
    virtual void setUH(handle::UH uh) = 0;
    virtual void storeGUID(const GUID& guid, bool generated) = 0;
    virtual void storeName(const qz::string::DynamicString& name) = 0;
};

} // namespace qz::engine::base::treebase
