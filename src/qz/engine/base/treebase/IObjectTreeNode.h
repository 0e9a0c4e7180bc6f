#pragma once

#include "qz/container/TinyVector.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/IObject.h"
#include "qz/lang/SharedPointer.h"

#include <cstdint>

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base {
class ObjectProperty;
class PropertyDataBlock;
namespace eventbase {
class ObjectEventListener;
struct QueuedItem;
} // namespace eventbase
} // namespace qz::engine::base

namespace qz::engine::base::treebase {

class IConstObjectTreeNodeIterator;
class IObjectTreeNodeIterator;

/// An object that lives in one of the engine's trees: instances and components, types,
/// resources, modules and their scenes, GUI widgets. A pure interface: the object tree, the
/// reflection layer, the object streams, the event queue, the walkers, the filters and the
/// script bridge reach every node through it.
class IObjectTreeNode : public objectbase::IObject
{
    QZ_OBJECT(IObjectTreeNode, objectbase::IObject)

public:
    using PropertyList = qz::container::TinyVector<ObjectProperty*>;
    using EventListenerList = qz::container::TinyVector<eventbase::ObjectEventListener*>;

    virtual handle::UH getUnifiedHandle() const = 0;
    virtual const qz::string::DynamicString& getClassName() const = 0;
    virtual IObjectTreeNode* getParent() const = 0;
    virtual bool addChild(IObjectTreeNode* child) = 0;
    virtual bool removeChild(IObjectTreeNode* child) = 0;
    virtual qz::lang::SharedPointer<IConstObjectTreeNodeIterator> getChildIterator() const = 0;
    virtual qz::lang::SharedPointer<IObjectTreeNodeIterator> getChildIterator() = 0;
    virtual std::int32_t getNumChildren() const = 0;

    virtual std::int32_t getNumProperties() const = 0;
    virtual const PropertyList& getProperties() const = 0;
    /// Null when index is negative or not below the count.
    virtual ObjectProperty* getProperty(std::int32_t index) const = 0;
    /// Compares interned name records by identity.
    virtual ObjectProperty* findPropertyByName(const qz::string::DynamicString& name) const = 0;

    virtual std::int32_t getNumEventListeners() const = 0;
    virtual const EventListenerList& getEventListeners() const = 0;
    virtual eventbase::ObjectEventListener* getEventListener(std::int32_t index) const = 0;
    virtual eventbase::ObjectEventListener* findEventListenerByName(const qz::string::DynamicString& name) const = 0;

    /// Asked by a property container after it stored a new value; false makes it restore the
    /// old one. Nodes accept every change unless they say otherwise.
    virtual bool acceptContainerPropertyChange(ObjectProperty* property);
    /// Called after a property's setter ran.
    virtual void onPropertyChanged(std::int32_t propertyIndex) = 0;

    /// The node's block of script-declared property values.
    virtual const PropertyDataBlock& getPropertyData() const = 0;
    virtual PropertyDataBlock& getPropertyData() = 0;

    /// Head of the event-queue items that target this node; null for nodes that keep no list.
    virtual eventbase::QueuedItem* getPendingEventList() const = 0;
    virtual void setPendingEventList(eventbase::QueuedItem* head) = 0;
};

} // namespace qz::engine::base::treebase
