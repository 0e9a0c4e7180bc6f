#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/lang/SharedPointer.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal0.h"

#include <boost/function.hpp>

#include <cstdint>

namespace qz::util {
class BindImplBase;
}

namespace qz::engine::base::resourcebase {

/// The base of every resource: a node of the resource tree named after its data file. A
/// resource class loads in doLoad and ends that (at once or later) with onLoaded, and frees
/// its data in doUnload, ending with onUnloaded; its destructor runs unload() itself, as
/// this destructor can no longer reach the class's doUnload.
class ResourceBase : public treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(ResourceBase, treebase::AbstractEditableObjectTreeNode)

public:
    /// Load states.
    static constexpr std::int32_t LOAD_STATE_NOT_LOADED = 0;
    static constexpr std::int32_t LOAD_STATE_UNLOADING = 1;
    static constexpr std::int32_t LOAD_STATE_LOADING = 2;
    static constexpr std::int32_t LOAD_STATE_LOADED = 3;
    /// The statistics category of a class that sets none.
    static constexpr std::int32_t DEFAULT_STATISTICS_CATEGORY = 19;
    /// storageFlags: a file time stamp is recorded.
    static constexpr std::uint32_t STORAGE_TIME_STAMP_RECORDED = 0x1;

    using LoadListener = boost::function<void()>;
    using Connection = qz::lang::SharedPointer<qz::util::BindImplBase>;

    explicit ResourceBase(EnvHolderBase* environment = nullptr);
    /// Leaves the parent, detaches the children and gives up the name.
    ~ResourceBase() override;

    // Tree node
    /// Only resources are children; one with another parent is taken from it first.
    bool addChild(treebase::IObjectTreeNode* child) override;
    bool removeChild(treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override;
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;
    bool hasName() const override;
    const qz::string::DynamicString& getName() const override;
    void storeName(const qz::string::DynamicString& name) override;
    /// Renames through the "Name" property, so that the object manager's index follows.
    void setNameProperty(const qz::string::DynamicString& name) override;

    /// Connects listener to the loaded signal; a resource loaded already also calls it once
    /// at once.
    virtual Connection connectLoaded(const LoadListener& listener);
    virtual Connection connectUnloaded(const LoadListener& listener);
    /// Unless loaded: load state 2 and the class's doLoad.
    virtual void requestLoad();
    /// Unless not loaded: load state 1, the unloaded signal, then the class's doUnload.
    virtual void unload();
    /// Called after the resource manager made the resource for a file; false here.
    virtual bool onCreatedForFile();
    /// Whether the resource's settings script must be written again: never without a file
    /// name; always when no time stamp was recorded; otherwise when a saved property
    /// changed since it was read.
    virtual bool isScriptSaveNeeded() const;
    /// Whether the resource has a settings script; true here.
    virtual bool hasResourceScript() const;
    /// Stores the data file's path (no property notification).
    virtual void setFileName(const qz::string::DynamicString& fileName);
    /// The class loads its data; ends with onLoaded.
    virtual void doLoad() = 0;
    /// The class frees its data; ends with onUnloaded.
    virtual void doUnload() = 0;
    /// Load state 3 and the loaded signal.
    virtual void onLoaded();
    /// Load state 0.
    virtual void onUnloaded();

    const qz::string::DynamicString& getFileName() const { return m_fileName; }
    std::int32_t getLoadState() const { return m_loadState; }
    std::int32_t getStatisticsCategory() const { return m_statisticsCategory; }
    std::uint32_t getStorageFlags() const { return m_storageFlags; }
    void setStorageFlags(std::uint32_t flags) { m_storageFlags = flags; }
    /// The child at index; null at or past the count.
    ResourceBase* getChild(std::uint32_t index) const;

protected:
    /// Resource classes set theirs in their constructor.
    void setStatisticsCategory(std::int32_t category) { m_statisticsCategory = category; }

private:
    qz::string::DynamicString m_name;
    std::int32_t m_loadState = LOAD_STATE_NOT_LOADED;
    qz::util::Signal0<void> m_loadedSignal;
    qz::util::Signal0<void> m_unloadedSignal;
    qz::string::DynamicString m_fileName;
    qz::container::Vector<ResourceBase*> m_children;
    std::uint32_t m_storageFlags = 0;
    std::int32_t m_statisticsCategory = DEFAULT_STATISTICS_CATEGORY;
};

} // namespace qz::engine::base::resourcebase
