#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/IDummyObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/lang/SharedPointer.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/util/Signal0.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

namespace qz::engine::base::objectbase {
class ObjectManager;
}
namespace qz::file {
class FileManager;
}
namespace qz::script {
class LuaState;
class ScriptClass;
}

namespace qz::engine::base::resourcebase {

class ResourceBase;
class ResourceIterator;
class DummyResourceHolder;

/// The application's registry of resources: it makes resources through the object manager,
/// names them after their data files, decides the resource class of a file from its
/// extension, keeps one default resource per class, makes placeholders for missing
/// resources, finds resources by file name, name, handle, GUID and class, and reads and
/// writes "resources.bin" through the file manager. It owns no resource: the object
/// manager holds and deletes them, and the manager keeps their handles, never pointers.
/// Main thread only.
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
    /// The version resources.bin is written in and the only one read.
    static constexpr std::int32_t BINARY_VERSION = 31;
    /// The file name of the resource list, relative to the package roots.
    static constexpr const char* BINARY_FILE_NAME = "resources.bin";
    /// validateResourceRename: the new name is valid / a file of that name exists.
    static constexpr std::int32_t RENAME_VALID = -1;
    static constexpr std::int32_t RENAME_FILE_EXISTS = -2;
    /// The longest resource name a rename accepts.
    static constexpr std::uint32_t MAX_RENAME_LENGTH = 204;

    /// Answers GUIDs of missing resources with placeholders.
    class DummyObjectFactory : public objectbase::IDummyObjectFactory
    {
    public:
        explicit DummyObjectFactory(ResourceManager& manager) : m_manager(manager) {}
        treebase::IEditableObjectTreeNode* createDummy(const GUID& guid) override;

    private:
        ResourceManager& m_manager;
    };

    /// objectManager makes, finds and deletes the resources; fileManager reads and writes
    /// resources.bin and answers whether files exist (may be null: nothing is read or
    /// written). Neither is owned.
    explicit ResourceManager(objectbase::ObjectManager* objectManager, qz::file::FileManager* fileManager = nullptr);
    /// Takes the placeholder factory off the object manager and disarms the script global.
    ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Wiring
    void setRoot(ResourceBase* root);
    /// The root, or null when none is set or it is gone.
    ResourceBase* getRoot() const;
    void setFileManager(qz::file::FileManager* fileManager) { m_fileManager = fileManager; }
    qz::file::FileManager* getFileManager() const { return m_fileManager; }

    // Creating and deleting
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
    /// Makes a resource of the class named after the file (see the source for the steps).
    /// Null when the class cannot be made or is no resource class.
    ResourceBase* createNewResource(std::uint32_t classId, const qz::string::DynamicString& fileName,
                                    bool assignNameGUID);
    /// Removes the resource's file-name entry when it is the resource's own, deletes it
    /// through the object manager and emits the change signal.
    void deleteResource(ResourceBase* resource);
    /// Deletes the placeholders made so far that still exist.
    void deleteDummyResources();

    // Look-ups; none of them creates anything.
    /// The resource the handle names; null for the null handle, a stale handle or an
    /// object that is no resource.
    ResourceBase* getResourceByUH(handle::UH uh) const;
    ResourceBase* findResourceByUH(handle::UH uh) const { return getResourceByUH(uh); }
    /// The resource listed under the file name, or null.
    ResourceBase* findResourceByFileName(const qz::string::DynamicString& fileName) const;
    /// The handle of the resource of that name, or the null handle.
    handle::UH findResourceUH(const qz::string::DynamicString& name) const;
    handle::UH findResourceUHByName(const qz::string::DynamicString& name) const { return findResourceUH(name); }
    ResourceBase* findResourceByName(const qz::string::DynamicString& name) const;
    ResourceBase* findResourceByGUID(const GUID& guid) const;
    /// Appends the resources among the objects whose name ends with text; true when any
    /// object's name does.
    bool findResourcesEndingWith(const qz::string::DynamicString& text, qz::container::Vector<ResourceBase*>& out) const;
    DummyResourceHolder* getDummyResourceByUH(handle::UH uh) const;
    /// The resources of the class and of the classes derived from it.
    qz::lang::SharedPointer<ResourceIterator> getResourcesOfClass(std::uint32_t classId) const;
    /// Whether the handle is of the resources' kind.
    static bool isResource(handle::UH uh);
    objectbase::ObjectManager* getObjectManager() const { return m_objectManager; }

    /// The live resource the handle names when it is of the class or derived; otherwise
    /// the class's default resource (null when it has none).
    ResourceBase* getResourceOrDefault(handle::UH uh, std::uint32_t classId) const;
    template <typename T>
    T* getResourceOrDefault(handle::UH uh) const
    {
        return static_cast<T*>(getResourceOrDefault(uh, T::getStaticObjectClass()->getClassId()));
    }
    /// The resource of that name when it is of the class or derived; otherwise the class's
    /// default resource (null when it has none).
    ResourceBase* getResourceByNameOrDefault(const qz::string::DynamicString& name, std::uint32_t classId) const;
    template <typename T>
    T* getResourceByNameOrDefault(const qz::string::DynamicString& name) const
    {
        return static_cast<T*>(getResourceByNameOrDefault(name, T::getStaticObjectClass()->getClassId()));
    }

    // Extensions, classes and default resources
    /// Appends the extension texts of the class, in table order.
    void getExtensionsOfClass(std::uint32_t classId, qz::container::Vector<const char*>& out) const;
    void getResourceExtensions(std::uint32_t classId, qz::container::Vector<const char*>& out) const
    {
        getExtensionsOfClass(classId, out);
    }
    /// Enters the class id once in the list of cooked resource classes.
    void addCookedResourceClass(std::uint32_t classId);
    void addResourceClassId(std::uint32_t classId) { addCookedResourceClass(classId); }
    bool isCookedResourceClass(std::uint32_t classId) const;
    /// The resource is never unloaded at its last reference; a class's first default stays.
    void setDefaultResource(std::uint32_t classId, ResourceBase* resource);
    ResourceBase* getDefaultResource(std::uint32_t classId) const;
    /// CRC-32 over the default resources' records and property value types.
    void computeDefaultResourcesChecksum();
    std::uint32_t getDefaultResourcesChecksum() const { return m_defaultResourcesChecksum; }
    const qz::container::Vector<ResourceExtension>& getExtensions() const { return m_extensions; }

    // Names and saving
    /// -1 valid, -2 a file of that name exists, 0 or more refused (the index of the first
    /// refused character or path segment, else 0).
    std::int32_t validateResourceRename(const char* oldName, const char* newName) const;
    void setLastKnownNameForGUID(const GUID& guid, const qz::string::DynamicString& name);
    void setLastKnownFilenameForGUID(const GUID& guid, const qz::string::DynamicString& fileName);
    qz::string::DynamicString getLastKnownName(const GUID& guid) const;
    qz::string::DynamicString getLastKnownFilename(const GUID& guid) const;
    /// Writes resources.bin unless a resource with a settings script refuses.
    void saveAllResources();
    /// False when a resource among the GUIDs refuses; else writes resources.bin when
    /// writeBinary is set and answers true.
    bool saveResources(bool writeBinary, const qz::container::Vector<GUID>& guids);
    /// Requests the load of every always-loaded resource that is not loaded.
    void loadAlwaysLoadedResources();
    /// Writes resources.bin through the file manager's packages.
    bool saveResourceBinary();
    /// Reads resources.bin and makes its resources again under the root.
    bool loadResourceBinary();
    /// Reads a resources.bin image: what loadResourceBinary does after the file is read.
    bool loadResourceBinaryFrom(const void* data, std::uint32_t size);
    /// Writes the resources.bin image of the saved resources into out; false (out
    /// unchanged) when a resource's script had errors.
    bool writeResourceBinary(qz::container::Vector<std::uint8_t>& out);

    /// Registers the "ResourceManager" script class and the "resourceManager" global. The
    /// state must outlive the manager, whose destructor disarms the global.
    void registerToLua(qz::script::LuaState* state);
    /// The script class "ResourceManager" (global, no parent).
    static qz::script::ScriptClass& getScriptClass();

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
    using GUIDTextMap = std::unordered_map<GUID, qz::string::DynamicString, GUIDHash>;

    const ResourceExtension* findExtensionOf(const char* fileName) const;
    /// The resources to save: the tree below the root, depth-first, without folders and
    /// NoSave nodes.
    void collectResourcesToSave(qz::container::Vector<ResourceBase*>& out) const;
    void rebuildFileNameIndex();
    static qz::string::DynamicString lookUp(const GUIDTextMap& map, const GUID& guid);

    qz::util::Signal0<void> m_resourcesChanged;
    qz::file::FileManager* m_fileManager;
    objectbase::ObjectManager* m_objectManager;
    qz::script::LuaState* m_luaState = nullptr;
    /// Default resources by class id, as handles.
    std::map<std::uint32_t, handle::UH> m_defaultResources;
    qz::container::Vector<ResourceExtension> m_extensions;
    qz::container::Vector<GUID> m_dummyResourceGUIDs;
    std::unique_ptr<DummyObjectFactory> m_dummyObjectFactory;
    handle::UH m_root;
    GUIDTextMap m_lastKnownNames;
    GUIDTextMap m_lastKnownFilenames;
    std::uint32_t m_defaultResourcesChecksum = 0;
    std::map<qz::string::DynamicString, handle::UH, FileNameLess> m_resourcesByFileName;
    qz::container::Vector<std::uint32_t> m_cookedResourceClasses;
};

/// Whether every character is 'a'-'z', a digit, '_', '.', '@' or '/', or '[' or ']' after an
/// earlier '@'; on refusal index holds the first refused character.
bool isValidResourceFileName(const char* text, std::int32_t& index);
/// Whether every character is a letter, a digit or one of "_-/.@[]".
bool isValidName(const qz::string::DynamicString& name);

} // namespace qz::engine::base::resourcebase
