#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/IDummyObjectFactory.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal0.h"
#include "qz/util/Signal1.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::file {
class FileManager;
}

namespace qz::engine::base {
class GUIDGenerator;
namespace filter {
class IObjectFilter;
}
namespace objectbase {
class ObjectClass;
class ObjectManager;
} // namespace objectbase
namespace streambase {
class ObjectInputStream;
class ObjectOutputStream;
} // namespace streambase
} // namespace qz::engine::base

namespace qz::engine::base::typebase {

class DummyTypeHolder;
class TypeBase;
class TypeInputStream;
class TypeRoot;

/// A type that was referenced but not found: its GUID and the name its dummy bears.
struct MissingTypeInfo
{
    GUID guid;
    qz::string::DynamicString name;
};

/// Receives the missing types after a scene was read; the type manager never owns it.
class IMissingTypeReporter
{
public:
    virtual ~IMissingTypeReporter() = default;
    virtual void reportMissingTypes(const qz::container::Vector<MissingTypeInfo>& types) = 0;
};

/// Owns the type tree of one state: makes types (static ones for the reflected classes,
/// others for scripts and the type binary), finds them by name, GUID, handle and class id,
/// deletes them, fills in dummies for types that are referenced but missing, and keeps the
/// sorted list of all types whose name hash lets networked peers check they hold the same
/// types. Main thread only.
class TypeManager
{
public:
    /// What a type deleted together with its script leaves behind.
    struct DeletedTypeRecord
    {
        GUID guid;
        /// The null GUID when the parent is not a type.
        GUID parentGUID;
        qz::string::DynamicString name;
        qz::string::DynamicString typeScript;
    };

    /// Makes dummy types for the object manager: its createDummy is the manager's
    /// createDummyTypeHolder.
    class DummyObjectFactory : public objectbase::IDummyObjectFactory
    {
    public:
        explicit DummyObjectFactory(TypeManager* manager) : m_manager(manager) {}
        treebase::IEditableObjectTreeNode* createDummy(const GUID& guid) override;

    private:
        TypeManager* m_manager;
    };

    /// The file manager is kept for the type files and may be null.
    TypeManager(qz::file::FileManager* fileManager, TypeRoot* typeRoot, objectbase::ObjectManager* objectManager,
                GUIDGenerator* guidGenerator);
    /// Deletes no type: the state calls deleteAllTypes and deleteDummyTypes first.
    ~TypeManager();
    TypeManager(const TypeManager&) = delete;
    TypeManager& operator=(const TypeManager&) = delete;

    void deleteAllTypes();
    void deleteDummyTypes();

    // Lookups: null or UH_NONE when nothing matches.
    TypeBase* findTypeByName(const qz::string::DynamicString& name) const;
    handle::UH findTypeUHByName(const qz::string::DynamicString& name) const;
    TypeBase* findTypeByGUID(const GUID& guid) const;
    TypeBase* getTypeByUH(handle::UH uh) const;
    /// Whether the handle's table kind is the types' (2).
    static bool isType(handle::UH uh) { return handle::getKind(uh) == 2; }
    TypeRoot* getTypeRoot() const { return m_typeRoot; }
    objectbase::ObjectManager* getObjectManager() const { return m_objectManager; }
    TypeBase* getStaticDefaultType(std::uint32_t classId) const;
    handle::UH findDebugVisualizerType(std::uint32_t classId) const;
    DummyTypeHolder* getDummyTypeByUH(handle::UH uh) const;
    qz::string::DynamicString getLastKnownName(const GUID& guid) const;
    bool isDeletedType(const GUID& guid) const;
    /// Whether the type (the root for null) or a type below it is modified.
    bool isAnyTypeModified(const TypeBase* type) const;

    // The tables the classes' static type creation writes.
    void setStaticDefaultType(std::uint32_t classId, TypeBase* type);
    /// Names the debug visualizer type that draws objects of the class.
    void setVisualizerType(std::uint32_t classId, handle::UH type);

    /// The class's static type, made (with its parent classes' static types) on first
    /// need: under the root type when startsChain, else under its parent class's static
    /// type. Null when that cannot be made.
    TypeBase* createStaticType(objectbase::ObjectClass* objectClass, bool startsChain);

    // Creation.
    /// Null when any object of the object manager bears the name.
    TypeBase* inheritNewType(const qz::string::DynamicString& name, TypeBase* parent, bool isStatic);
    /// Null, with lastError set, when no type bears the parent's name.
    TypeBase* inheritNewType(const qz::string::DynamicString& name, const qz::string::DynamicString& parentName,
                             bool isStatic);
    TypeBase* createTypeObject(std::uint32_t typeClassId, const qz::string::DynamicString& name, TypeBase* parent,
                               bool isStatic);
    TypeBase* createTypeObjectByClassId(std::uint32_t classId);
    TypeBase* modifyStaticType(const qz::string::DynamicString& name);

    // Deletion.
    void deleteType(TypeBase* type);
    void deleteTypeAndScript(handle::UH uh);
    /// True when the type itself was deleted.
    bool removeNonStaticTypes(TypeBase* type);
    void addDeletedType(const GUID& guid);
    const qz::container::Vector<DeletedTypeRecord>& getDeletedTypeRecords() const { return m_deletedTypeRecords; }

    // Missing types.
    /// The dummy for a type GUID (an existing object of that GUID when there is one); null
    /// for a GUID that is not a type GUID.
    treebase::IEditableObjectTreeNode* createDummyTypeHolder(const GUID& guid);
    void reportMissingTypes();
    void setMissingTypeReporter(IMissingTypeReporter* reporter) { m_missingTypeReporter = reporter; }
    const qz::container::Vector<GUID>& getDummyTypeGUIDs() const { return m_dummyTypeGUIDs; }

    // Type list.
    void finalizeTypeList();
    TypeBase* getTypeByIndex(std::int32_t index) const;
    std::uint32_t getTypeListHash() const { return m_typeListHash; }
    void setTypeList(const qz::container::Vector<TypeBase*>& types, std::uint32_t hash);
    const qz::container::Vector<TypeBase*>& getTypeList() const { return m_typeList; }
    bool isTypeListSorted() const { return m_typeListSorted; }
    /// A type was renamed: the list's order and hash no longer hold.
    void markTypeListChanged() { m_typeListSorted = false; }

    bool getTypeComponentDependencyChecking() const { return m_componentDependencyChecking; }
    void setTypeComponentDependencyChecking(bool on) { m_componentDependencyChecking = on; }

    // Type scripts.
    const qz::container::Vector<qz::string::DynamicString>& getTypeScriptStack() const { return m_typeScriptStack; }
    void pushTypeScript(const qz::string::DynamicString& name) { m_typeScriptStack.pushBack(name); }
    /// Keeps the outermost entry.
    void popTypeScript();
    const qz::string::DynamicString& getCurrentTypeScript() const { return m_typeScriptStack.back(); }

    // The type binary ("types.bin") and the static type checksums.
    static constexpr std::uint32_t TYPE_BINARY_VERSION = 31;
    /// Reads the file (null: "types.bin") through the file manager and the types in it.
    bool loadTypeBinary(const char* name);
    /// Refuses another version without changing anything; otherwise replaces every
    /// non-static type with what the stream holds. True when the tree read completely.
    bool readTypeBinaryFromStream(TypeInputStream& in);
    /// Refused, writing nothing, after a type script failed (except for the editor's
    /// temporary binary).
    bool saveTypeBinary(const char* name);
    bool writeTypeBinaryToStream(streambase::ObjectOutputStream& out, bool editorData);
    /// The names of the named types that pass filter (every type for null), by GUID.
    void writeLastKnownTypeNames(streambase::ObjectOutputStream& out, const filter::IObjectFilter* filter);
    /// Reads and drops a names chunk when one comes next.
    static void readLastKnownTypeNames(streambase::ObjectInputStream& in);
    bool saveStaticTypeChecksums(const char* path);
    bool checkStaticTypeChecksums(const char* path, bool report);
    bool isStaticTypeChanged(std::uint32_t classId) const;
    void setFileManager(qz::file::FileManager* fileManager) { m_fileManager = fileManager; }
    /// Records a type script that failed; it is not run again.
    void recordFailedTypeScript(const qz::string::DynamicString& name);

    // Type scripts and the Lua side.
    /// How deep type scripts may load one another.
    static constexpr std::uint32_t MAX_TYPE_SCRIPT_DEPTH = 32;
    /// Runs the type script in the engine Lua state that owns L, with its file source and
    /// sandbox. A script that failed (or cannot run: no engine state, nested too deep) is
    /// recorded and not run again.
    void loadTypeScript(lua_State* L, const qz::string::DynamicString& name);
    /// Names type's script and forgets the deleted-type records of that script.
    void setTypeScript(TypeBase* type, const qz::string::DynamicString& name);
    void determineTypeScript(TypeBase*, TypeBase*) {}
    bool hasTypeScriptFailed(const qz::string::DynamicString& name) const;
    /// The script class "TypeManager"; scripts hold the manager through a reference that
    /// reads as gone once the manager is destroyed.
    static qz::script::ScriptClass& getScriptClass();
    /// Pushes a reference to manager (nil for null); constant ones refuse the changing
    /// functions.
    static void pushToLua(lua_State* L, TypeManager* manager, bool constant);
    /// The live manager a reference at index names, or null.
    static TypeManager* fromLua(lua_State* L, int index, bool constOk);
    /// Registers the class and sets the globals "typeManager" and "gameTypeManager".
    void registerToLua(lua_State* L);
    /// Sets "gameTypeManager" to nil.
    static void unregisterFromLua(lua_State* L);

    /// The last diagnostic text composed (never logged).
    const std::string& getLastError() const { return m_lastError; }

    qz::util::Signal1<void, streambase::ObjectOutputStream&> typeBinaryWriteSignal;
    qz::util::Signal1<void, streambase::ObjectInputStream&> typeBinaryReadSignal;
    qz::util::Signal0<void> typesLoadedSignal;

private:
    void eraseDeletedTypeRecord(const GUID& guid);
    void recordDeletedSubtree(TypeBase* type);

    objectbase::ObjectManager* m_objectManager;
    GUIDGenerator* m_guidGenerator;
    TypeRoot* m_typeRoot;
    qz::container::Vector<qz::string::DynamicString> m_typeScriptStack;
    std::string m_typeScriptFolder = "data/root/";
    std::unordered_map<std::string, bool> m_failedTypeScripts;
    std::map<std::uint32_t, handle::UH> m_debugVisualizerTypes;
    std::map<std::uint32_t, TypeBase*> m_staticTypes;
    qz::file::FileManager* m_fileManager;
    std::map<std::uint32_t, std::uint32_t> m_staticTypeChecksums;
    std::set<std::uint32_t> m_changedStaticTypes;
    IMissingTypeReporter* m_missingTypeReporter = nullptr;
    std::unordered_map<GUID, qz::string::DynamicString, GUIDHash> m_lastKnownTypeNames;
    std::unordered_map<GUID, bool, GUIDHash> m_deletedTypeGUIDs;
    DummyObjectFactory* m_dummyObjectFactory;
    qz::container::Vector<GUID> m_dummyTypeGUIDs;
    bool m_componentDependencyChecking = false;
    qz::container::Vector<DeletedTypeRecord> m_deletedTypeRecords;
    qz::container::Vector<TypeBase*> m_typeList;
    bool m_typeListSorted = false;
    bool m_deletingAllTypes = false;
    std::uint32_t m_typeListHash = 0;
    std::string m_lastError;
    std::shared_ptr<TypeManager*> m_self = std::make_shared<TypeManager*>(this);
};

} // namespace qz::engine::base::typebase
