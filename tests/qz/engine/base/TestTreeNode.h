#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/PropertyDataBlock.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <vector>

namespace qz::engine::base::test {

/// A minimal tree node for tests of properties, streams and object managers: it keeps the
/// identity the manager stores, answers property queries from its class record, records
/// every change notification and can refuse container changes. Children and iterators are
/// not supported (the queries answer empty, the changes refuse).
///
/// Reflected test classes derive from it with QZ_OBJECT(Class, TestTreeNode). TestTreeNode
/// itself is not reflected: its class queries answer IEditableObjectTreeNode's.
class TestTreeNode : public treebase::IEditableObjectTreeNode
{
public:
    // IObject
    errortag::ErrorTagger* getErrorTagger() const override { return nullptr; }
    void reservedHook() override {}

    // IObjectTreeNode
    handle::UH getUnifiedHandle() const override { return m_uh; }
    const qz::string::DynamicString& getClassName() const override { return getObjectClass()->getName(); }
    treebase::IObjectTreeNode* getParent() const override { return nullptr; }
    bool addChild(treebase::IObjectTreeNode*) override { return false; }
    bool removeChild(treebase::IObjectTreeNode*) override { return false; }
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override { return {}; }
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override { return {}; }
    std::int32_t getNumChildren() const override { return 0; }

    std::int32_t getNumProperties() const override { return getObjectClass()->getPropertyCount(); }
    const PropertyList& getProperties() const override { return getObjectClass()->getProperties(); }
    ObjectProperty* getProperty(std::int32_t index) const override { return getObjectClass()->getProperty(index); }
    ObjectProperty* findPropertyByName(const qz::string::DynamicString& name) const override
    {
        return getObjectClass()->findPropertyByName(name);
    }

    std::int32_t getNumEventListeners() const override { return getObjectClass()->getEventListenerCount(); }
    const EventListenerList& getEventListeners() const override { return getObjectClass()->getEventListeners(); }
    eventbase::ObjectEventListener* getEventListener(std::int32_t index) const override
    {
        return getObjectClass()->getEventListener(index);
    }
    eventbase::ObjectEventListener* findEventListenerByName(const qz::string::DynamicString& name) const override
    {
        return getObjectClass()->findEventListenerByName(name);
    }

    bool acceptContainerPropertyChange(ObjectProperty* property) override
    {
        acceptQuestions.push_back(property);
        return acceptChanges;
    }
    void onPropertyChanged(std::int32_t propertyIndex) override { changedProperties.push_back(propertyIndex); }

    const PropertyDataBlock& getPropertyData() const override { return m_propertyData; }
    PropertyDataBlock& getPropertyData() override { return m_propertyData; }

    eventbase::QueuedItem* getPendingEventList() const override { return m_pendingEvents; }
    void setPendingEventList(eventbase::QueuedItem* head) override { m_pendingEvents = head; }

    // IEditableObjectTreeNode
    void setGUID(const GUID& guid) override { m_guid = guid; }
    const GUID& getGUID() const override { return m_guid; }
    bool hasName() const override { return !m_name.isEmpty(); }
    void setNameProperty(const qz::string::DynamicString& name) override { m_name = name; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    qz::string::TemporaryHeapString getDescription() const override
    {
        return qz::string::TemporaryHeapString(m_name.getChars());
    }
    void setUH(handle::UH uh) override { m_uh = uh; }
    void storeGUID(const GUID& guid, bool generated) override
    {
        m_guid = guid;
        lastGUIDGenerated = generated;
    }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }

    /// Indices given to onPropertyChanged, in call order.
    std::vector<std::int32_t> changedProperties;
    /// Properties that asked acceptContainerPropertyChange, in call order.
    std::vector<ObjectProperty*> acceptQuestions;
    /// The answer to acceptContainerPropertyChange.
    bool acceptChanges = true;
    /// The generated flag of the last storeGUID.
    bool lastGUIDGenerated = false;

private:
    handle::UH m_uh;
    GUID m_guid;
    qz::string::DynamicString m_name;
    PropertyDataBlock m_propertyData;
    eventbase::QueuedItem* m_pendingEvents = nullptr;
};

} // namespace qz::engine::base::test
