#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/lang/SharedPointer.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/util/Signal0.h"

#include <cstdint>
#include <cstring>
#include <map>

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::base::resourcebase {

class ResourceBase;
class ResourceIterator;

/// The application's registry of resources: it makes resources through the object manager,
/// names them after their data files, decides the resource class of a file from its
/// extension and finds resources by file name and class. It owns no resource: the object
/// manager holds and deletes them. Main thread only.
class ResourceManager
{
public:
    /// One entry of the file-extension table.
    struct ResourceExtension
    {
        /// The text after the dot, without the dot.
        qz::string::TemporaryHeapString extension;
        std::uint32_t classId = 0;
    };

    /// The class id of files whose extension is not in the table ("ResB").
    static const std::uint32_t BASE_CLASS_ID;

    /// objectManager makes, finds and deletes the resources; not owned.
    explicit ResourceManager(objectbase::ObjectManager* objectManager);
    ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    /// Files with this extension (without the dot) become resources of the class. The first
    /// registration of an extension wins; the comparison is exact and case-sensitive.
    void addResourceExtension(const char* extension, std::uint32_t classId);
    /// The class of the first table entry whose extension equals the file's, else
    /// BASE_CLASS_ID. The extension is the text after the last '.', empty when there is no
    /// '.' or a '/' follows it.
    std::uint32_t getResourceClassByFilename(const char* fileName) const;
    /// The resource for a data file whose class follows from its extension; null for an
    /// extension without a class or when the resource cannot be made.
    ResourceBase* manuallyAddFile(const qz::string::DynamicString& fileName);
    /// Makes a resource of the class named after the file: name and file name set, listed
    /// by file name and, with assignNameGUID, given the GUID derived from the file name.
    /// Null when the object manager cannot make the class or makes no resource.
    ResourceBase* createNewResource(std::uint32_t classId, const qz::string::DynamicString& fileName,
                                    bool assignNameGUID);
    /// Removes the resource's file-name entry when it is the resource's own, deletes it
    /// through the object manager and emits the change signal.
    void deleteResource(ResourceBase* resource);

    /// The resource the handle names; null for the null handle, a stale handle or an
    /// object that is no resource.
    ResourceBase* getResourceByUH(handle::UH uh) const;
    /// The resource listed under the file name, or null.
    ResourceBase* findResourceByFileName(const qz::string::DynamicString& fileName) const;
    /// The resources of the class and of the classes derived from it.
    qz::lang::SharedPointer<ResourceIterator> getResourcesOfClass(std::uint32_t classId) const;

    objectbase::ObjectManager* getObjectManager() const { return m_objectManager; }
    const qz::container::Vector<ResourceExtension>& getExtensions() const { return m_extensions; }
    /// Emitted after a resource was made and after one was deleted.
    qz::util::Signal0<void>& getResourcesChangedSignal() { return m_resourcesChanged; }

private:
    /// Orders file names by unsigned byte comparison of their texts.
    struct FileNameLess
    {
        bool operator()(const qz::string::DynamicString& a, const qz::string::DynamicString& b) const
        {
            return std::strcmp(a.getChars(), b.getChars()) < 0;
        }
    };

    const ResourceExtension* findExtensionOf(const char* fileName) const;

    qz::util::Signal0<void> m_resourcesChanged;
    objectbase::ObjectManager* m_objectManager;
    qz::container::Vector<ResourceExtension> m_extensions;
    std::map<qz::string::DynamicString, handle::UH, FileNameLess> m_resourcesByFileName;
};

} // namespace qz::engine::base::resourcebase
