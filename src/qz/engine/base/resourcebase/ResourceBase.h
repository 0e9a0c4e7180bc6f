#pragma once

#include "qz/container/BitSet.h"
#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/lang/SharedPointer.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/util/Signal0.h"

#include <boost/function.hpp>

#include <cstdint>
#include <map>

namespace qz::util {
class BindImplBase;
}

namespace qz::engine::base::resourcebase {

struct ResourceEnv;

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
    /// storageFlags: the resource's script had errors; resources.bin is then not written.
    static constexpr std::uint32_t STORAGE_SCRIPT_ERRORS = 0x2;
    /// resourceFlags: unload when the last reference goes.
    static constexpr std::uint32_t RESOURCE_UNLOAD_WHEN_UNREFERENCED = 0x4;
    /// Memory figures are kept in chunks of this many bytes.
    static constexpr std::int32_t MEMORY_CHUNK_BYTES = 512;
    /// The largest chunk count a figure holds; larger sizes are clamped to it.
    static constexpr std::int32_t MAX_MEMORY_CHUNKS = 32767;
    /// The per-property bits a write through a property sets: set, and changed since read.
    static constexpr std::uint32_t PROPERTY_SET_AND_CHANGED = PROPERTY_NOT_INHERITED | PROPERTY_CHANGED;

    /// A named further allocation a resource class registers.
    struct ExtraAllocation
    {
        std::int32_t kind = 0;
        std::int32_t bytes = 0;
        std::int32_t graphicsBytes = 0;
    };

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
    void onPropertyChanged(std::int32_t propertyIndex) override;
    bool hasName() const override;
    const qz::string::DynamicString& getName() const override;
    void storeName(const qz::string::DynamicString& name) override;
    /// Renames through the "Name" property, so that the object manager's index follows.
    void setNameProperty(const qz::string::DynamicString& name) override;

    bool read(streambase::ObjectInputStream& in, bool skipValues) override;
    void write(streambase::ObjectOutputStream& out) override;

    virtual std::int32_t getLoadPriority() const;
    /// The first reference loads the resource unless it is loaded or loading.
    virtual void addReference();
    /// The last reference unloads a loaded resource that unloads when unreferenced and is
    /// not always loaded for the running build.
    virtual void release();
    virtual std::int32_t getGraphicsMemoryUsedWithDependencies() const;
    /// Connects listener to the loaded signal; a resource loaded already also calls it once
    /// at once.
    virtual Connection connectLoaded(const LoadListener& listener);
    /// Drops the handle (leaving it empty); the last holder takes the connection off.
    virtual void disconnectLoaded(Connection& connection);
    virtual Connection connectUnloaded(const LoadListener& listener);
    virtual void disconnectUnloaded(Connection& connection);
    /// Unless loaded: load state 2 and the class's doLoad.
    virtual void requestLoad();
    /// Unless not loaded: load state 1, the unloaded signal, then the class's doUnload.
    virtual void unload();
    /// Called after the resource manager made the resource for a file; false here.
    virtual bool onCreatedForFile();
    /// Whether the resource may take the object; true here.
    virtual bool allowsObject(const objectbase::IObject* object) const;
    /// Whether the resource's settings script must be written again: never without a file
    /// name; always when no time stamp was recorded; otherwise when a saved property
    /// changed since it was read.
    virtual bool isScriptSaveNeeded() const;
    /// Whether the resource has a settings script; true here.
    virtual bool hasResourceScript() const;
    /// Stores the data file's path (no property notification).
    virtual void setFileName(const qz::string::DynamicString& fileName);
    /// Appends the file name, then ".qzr".
    virtual void getScriptFileName(qz::string::TemporaryHeapString& out) const;
    virtual bool validateFileName(const qz::string::DynamicString& fileName) const;
    /// Reports the resource's figures to the statistics listener as loaded again.
    virtual void reportLoadedStatistics();
    virtual bool isStandalone() const;
    virtual void onResourceChanged();
    /// The class loads its data; ends with onLoaded.
    virtual void doLoad() = 0;
    /// The class frees its data; ends with onUnloaded.
    virtual void doUnload() = 0;
    /// Load state 3 and the loaded signal.
    virtual void onLoaded();
    /// Load state 0; the figures and extra allocations are withdrawn from the statistics.
    virtual void onUnloaded();

    bool isAlwaysIncluded() const;
    bool isNotAlwaysIncluded() const;
    bool isAlwaysLoaded() const;
    bool isNotAlwaysLoaded() const;
    /// True for an empty name, the resource's own name, or a name no object has.
    bool checkForDuplicateName(const qz::string::DynamicString& name) const;
    /// Sets the property back to its default (a notifying write) and clears its set mark.
    void resetPropertyValue(const qz::string::DynamicString& propertyName);
    /// True makes the resource always included and always loaded in every build.
    void setAlwaysReferenced(bool always);
    /// Bytes rounded up to chunks; 16 MiB and more hold as the largest chunk count.
    void setMemoryUsed(std::int32_t bytes);
    void setGraphicsMemoryUsed(std::int32_t bytes);
    std::int32_t getMemoryUsed() const { return m_memoryChunks * MEMORY_CHUNK_BYTES; }
    std::int32_t getGraphicsMemoryUsed() const { return m_graphicsMemoryChunks * MEMORY_CHUNK_BYTES; }
    /// A name already present keeps its entry.
    void addExtraAllocation(const qz::string::DynamicString& name, std::int32_t kind, std::int32_t bytes,
                            std::int32_t graphicsBytes);
    ResourceBase* findChildByName(const qz::string::DynamicString& name) const;
    ResourceBase* findChildByFileName(const qz::string::DynamicString& fileName) const;
    /// Whether the data file is newer than the recorded time stamp.
    bool isFileNewerThanRecorded() const;

    const qz::container::BitSet& getAlwaysLoaded() const { return m_alwaysLoaded; }
    void setAlwaysLoaded(const qz::container::BitSet& set) { m_alwaysLoaded = set; }
    const qz::container::BitSet& getAlwaysIncluded() const { return m_alwaysIncluded; }
    void setAlwaysIncluded(const qz::container::BitSet& set) { m_alwaysIncluded = set; }
    const qz::container::BitSet& getNotAlwaysLoaded() const { return m_notAlwaysLoaded; }
    void setNotAlwaysLoaded(const qz::container::BitSet& set) { m_notAlwaysLoaded = set; }
    const qz::container::BitSet& getNotAlwaysIncluded() const { return m_notAlwaysIncluded; }
    void setNotAlwaysIncluded(const qz::container::BitSet& set) { m_notAlwaysIncluded = set; }
    const qz::container::BitSet& getCanBeRemoved() const { return m_canBeRemoved; }
    void setCanBeRemoved(const qz::container::BitSet& set) { m_canBeRemoved = set; }

    std::uint32_t getResourceFlags() const { return m_resourceFlags; }
    void clearResourceFlags(std::uint32_t flags) { m_resourceFlags &= ~flags; }
    std::int32_t getReferenceCount() const { return m_referenceCount; }
    std::int32_t getFileTimeStamp() const { return m_fileTimeStamp; }
    bool wasIncludedAtFirstReference() const { return m_includedAtFirstReference; }
    bool wasLoadedAtFirstReference() const { return m_loadedAtFirstReference; }
    const std::map<qz::string::DynamicString, ExtraAllocation>&
    getExtraAllocations() const
    {
        return m_extraAllocations;
    }

    const qz::string::DynamicString& getFileName() const { return m_fileName; }
    std::int32_t getLoadState() const { return m_loadState; }
    std::int32_t getStatisticsCategory() const { return m_statisticsCategory; }
    std::uint32_t getStorageFlags() const { return m_storageFlags; }
    void setStorageFlags(std::uint32_t flags) { m_storageFlags = flags; }
    /// The child at index; null at or past the count.
    virtual ResourceBase* getChild(std::uint32_t index) const;

    // Property accessors.
    std::int32_t getPCMemoryUsed() const { return m_platformChunks[0] * MEMORY_CHUNK_BYTES; }
    std::int32_t getPCGraphicsMemoryUsed() const { return m_platformChunks[1] * MEMORY_CHUNK_BYTES; }
    std::int32_t getPS3MemoryUsed() const { return m_platformChunks[2] * MEMORY_CHUNK_BYTES; }
    std::int32_t getPS3GraphicsMemoryUsed() const { return m_platformChunks[3] * MEMORY_CHUNK_BYTES; }
    std::int32_t getXbox360MemoryUsed() const { return m_platformChunks[4] * MEMORY_CHUNK_BYTES; }
    std::int32_t getXbox360GraphicsMemoryUsed() const { return m_platformChunks[5] * MEMORY_CHUNK_BYTES; }
    std::int16_t getPCChunks() const { return m_platformChunks[0]; }
    void setPCChunks(std::int16_t chunks) { m_platformChunks[0] = chunks; }
    std::int16_t getPCGraphicsChunks() const { return m_platformChunks[1]; }
    void setPCGraphicsChunks(std::int16_t chunks) { m_platformChunks[1] = chunks; }
    std::int16_t getPS3Chunks() const { return m_platformChunks[2]; }
    void setPS3Chunks(std::int16_t chunks) { m_platformChunks[2] = chunks; }
    std::int16_t getPS3GraphicsChunks() const { return m_platformChunks[3]; }
    void setPS3GraphicsChunks(std::int16_t chunks) { m_platformChunks[3] = chunks; }
    std::int16_t getXbox360Chunks() const { return m_platformChunks[4]; }
    void setXbox360Chunks(std::int16_t chunks) { m_platformChunks[4] = chunks; }
    std::int16_t getXbox360GraphicsChunks() const { return m_platformChunks[5]; }
    void setXbox360GraphicsChunks(std::int16_t chunks) { m_platformChunks[5] = chunks; }

    /// Chunks for a byte count: rounded up, clamped to MAX_MEMORY_CHUNKS.
    static std::int16_t chunksOf(std::int32_t bytes);

protected:
    /// Resource classes set theirs in their constructor.
    void setStatisticsCategory(std::int32_t category) { m_statisticsCategory = category; }

    /// The resource environment of the node, or null.
    ResourceEnv* getResourceEnv() const;
    bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const override;

private:
    bool isInBuild(const qz::container::BitSet& set) const;
    void setChunksThroughProperty(std::int16_t& field, std::int32_t bytes, const char* propertyName,
                                  std::int32_t& cachedIndex);
    void setBitSetThroughProperty(const char* propertyName, std::int32_t& cachedIndex, const qz::container::BitSet& set);

    qz::string::DynamicString m_name;
    qz::container::BitSet m_alwaysIncluded;
    qz::container::BitSet m_notAlwaysIncluded;
    qz::container::BitSet m_alwaysLoaded;
    qz::container::BitSet m_notAlwaysLoaded;
    qz::container::BitSet m_canBeRemoved;
    std::uint32_t m_resourceFlags = RESOURCE_UNLOAD_WHEN_UNREFERENCED;
    std::int32_t m_referenceCount = 0;
    std::int32_t m_loadState = LOAD_STATE_NOT_LOADED;
    qz::util::Signal0<void> m_loadedSignal;
    qz::util::Signal0<void> m_unloadedSignal;
    qz::string::DynamicString m_fileName;
    std::int16_t m_memoryChunks = 0;
    std::int16_t m_graphicsMemoryChunks = 0;
    /// PC, PC graphics, PS3, PS3 graphics, Xbox 360, Xbox 360 graphics.
    std::int16_t m_platformChunks[6] = {0, 0, 0, 0, 0, 0};
    qz::container::Vector<ResourceBase*> m_children;
    std::uint32_t m_storageFlags = 0;
    std::int32_t m_fileTimeStamp = -1;
    std::int32_t m_statisticsCategory = DEFAULT_STATISTICS_CATEGORY;
    std::map<qz::string::DynamicString, ExtraAllocation> m_extraAllocations;
    bool m_includedAtFirstReference = false;
    bool m_loadedAtFirstReference = false;
};

} // namespace qz::engine::base::resourcebase
