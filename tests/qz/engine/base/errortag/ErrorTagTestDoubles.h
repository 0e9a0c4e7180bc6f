#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/errortag/ErrorTagBase.h"
#include "qz/engine/base/errortag/ErrorTagger.h"
#include "qz/engine/base/errortag/ErrorTaggerManager.h"
#include "qz/engine/base/errortag/IErrorTaggerParentManager.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/memory/breakpoint/IBreakpoint.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace qz::engine::base::errortag::test {

/// A concrete tag whose activity the test decides; counts onOrphaned and tells a flag when
/// it is deleted.
class TestTag : public ErrorTagBase
{
public:
    TestTag(const char* tagId, std::uint32_t kind, bool* deleted = nullptr, const char* message = "message",
            const char* tagType = nullptr, const char* tagDetail = nullptr)
        : ErrorTagBase(tagId, kind, message, tagType, tagDetail), deleted_(deleted)
    {
    }
    ~TestTag() override
    {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }

    bool isActive() const override { return active; }
    void onOrphaned() override { ++orphanedCalls; }
    void useBreakpoint(std::int32_t id) { setBreakpointId(id); }

    bool active = true;
    int orphanedCalls = 0;

private:
    bool* deleted_;
};

/// A breakpoint whose check fires at once when told to; tells a flag when it is deleted.
class TestBreakpoint : public qz::memory::breakpoint::IBreakpoint
{
public:
    explicit TestBreakpoint(bool* deleted = nullptr) : deleted_(deleted) {}
    ~TestBreakpoint() override
    {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }

    const void* getValuePointer() const override { return nullptr; }
    std::uint32_t getValueSize() const override { return 4; }
    void setListener(qz::memory::breakpoint::IBreakpointListener* listener) override { listener_ = listener; }
    void setConditions(std::uint32_t) override {}
    void clearFlags() override {}
    void setUpdateMode(std::int32_t) override {}
    void setMatchMode(std::int32_t) override {}
    void update() override
    {
        ++updates;
        if (fireOnUpdate && listener_ != nullptr)
            listener_->onBreakpoint(this, 2);
    }
    void beginScope(std::uintptr_t) override {}
    void endScope() override {}
    void setTimeFrame(std::int32_t) override {}
    void restartTimeFrame() override {}
    void setManager(qz::memory::breakpoint::BreakpointManager* manager) override { manager_ = manager; }
    qz::memory::breakpoint::BreakpointManager* getManager() const override { return manager_; }
    void setUserData(std::uintptr_t value) override { userData_ = value; }
    std::uintptr_t getUserData() const override { return userData_; }

    bool fireOnUpdate = false;
    int updates = 0;

private:
    bool* deleted_;
    qz::memory::breakpoint::IBreakpointListener* listener_ = nullptr;
    qz::memory::breakpoint::BreakpointManager* manager_ = nullptr;
    std::uintptr_t userData_ = 0;
};

/// A tree node with a parent, a GUID and, when asked for, an error tagger of its own.
class TestNode : public treebase::IEditableObjectTreeNode
{
public:
    explicit TestNode(TestNode* parent = nullptr, const GUID& guid = GUID_NONE) : parent_(parent), guid_(guid) {}

    ErrorTagger& makeTagger()
    {
        tagger_ = std::make_unique<ErrorTagger>(this);
        return *tagger_;
    }
    void dropTagger() { tagger_.reset(); }

    ErrorTagger* getErrorTagger() const override { return tagger_.get(); }
    void reservedHook() override {}
    IObjectTreeNode* getParent() const override { return parent_; }
    const GUID& getGUID() const override { return guid_; }

    // What the error tags never ask of a node.
    handle::UH getUnifiedHandle() const override { return handle::UH(); }
    const qz::string::DynamicString& getClassName() const override { return name_; }
    bool addChild(IObjectTreeNode*) override { return false; }
    bool removeChild(IObjectTreeNode*) override { return false; }
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override { std::abort(); }
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override { std::abort(); }
    std::int32_t getNumChildren() const override { return 0; }
    std::int32_t getNumProperties() const override { return 0; }
    const PropertyList& getProperties() const override { return properties_; }
    ObjectProperty* getProperty(std::int32_t) const override { return nullptr; }
    ObjectProperty* findPropertyByName(const qz::string::DynamicString&) const override { return nullptr; }
    std::int32_t getNumEventListeners() const override { return 0; }
    const EventListenerList& getEventListeners() const override { return listeners_; }
    eventbase::ObjectEventListener* getEventListener(std::int32_t) const override { return nullptr; }
    eventbase::ObjectEventListener* findEventListenerByName(const qz::string::DynamicString&) const override
    {
        return nullptr;
    }
    void onPropertyChanged(std::int32_t) override {}
    const PropertyDataBlock& getPropertyData() const override { std::abort(); }
    PropertyDataBlock& getPropertyData() override { std::abort(); }
    eventbase::QueuedItem* getPendingEventList() const override { return nullptr; }
    void setPendingEventList(eventbase::QueuedItem*) override {}
    void setGUID(const GUID& guid) override { guid_ = guid; }
    bool hasName() const override { return false; }
    void setNameProperty(const qz::string::DynamicString&) override {}
    const qz::string::DynamicString& getName() const override { return name_; }
    qz::string::TemporaryHeapString getDescription() const override { return {}; }
    void setUH(handle::UH) override {}
    void storeGUID(const GUID& guid, bool) override { guid_ = guid; }
    void storeName(const qz::string::DynamicString&) override {}

private:
    TestNode* parent_;
    GUID guid_;
    std::unique_ptr<ErrorTagger> tagger_;
    qz::string::DynamicString name_;
    PropertyList properties_;
    EventListenerList listeners_;
};

/// Reports a node's errors on its tree parent, and counts how often it was asked.
class TreeParentManager : public IErrorTaggerParentManager
{
public:
    treebase::IObjectTreeNode* getErrorParent(objectbase::IObject* node) override
    {
        ++calls;
        auto* treeNode = dynamic_cast<treebase::IObjectTreeNode*>(node);
        return treeNode != nullptr ? treeNode->getParent() : nullptr;
    }

    int calls = 0;
};

/// A fresh tag manager for every test, with the tree parent manager installed.
class ErrorTagFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorTaggerManager::destroyInstance();
        ErrorTagger::setParentManager(&parents);
    }
    void TearDown() override
    {
        ErrorTaggerManager::destroyInstance();
        ErrorTagger::setParentManager(nullptr);
    }

    static ErrorTaggerManager& manager() { return *ErrorTaggerManager::getInstance(); }

    TreeParentManager parents;
};

} // namespace qz::engine::base::errortag::test
