#pragma once

#include "qz/container/TinyVector.h"
#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/ObjectTable.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/eventbase/IEventQueueObjectManager.h"
#include "qz/engine/base/streambase/IStreamObjectManager.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base {
class GUIDGenerator;
}

namespace qz::engine::base::objectbase {

class IDummyObjectFactory;
class IGUIDResolver;
class IObject;
class IObjectFactory;
class ObjectClass;
class ObjectManager;

/// What holders that may outlive a manager (a script's iterator or widget pointer) keep in
/// place of its address: the manager clears it first thing in its destructor, so that they
/// read the manager as gone instead of reaching freed memory.
struct ObjectManagerLink
{
    ObjectManager* manager;
};

/// The registry through which reflected objects are made, found and deleted. The
/// application, every state and every scene own one; they form a tree of three levels
/// (0 application, 1 state, 2 scene). Objects are created and deleted in the manager of
/// their kind's level, and every registration and removal is passed down to all
/// descendants, which keep mirror copies of their ancestors' tables: an object has the
/// same handle in its own manager and in every manager below.
///
/// The root manager also keeps the name index of the whole tree. The manager takes no
/// lock: changes run on the main thread. It keeps no table position across its calls into
/// factories and objects, so those calls may create, delete or look up objects.
class ObjectManager : public eventbase::IEventQueueObjectManager
{
public:
    /// The most objects one kind's table holds in one manager.
    static constexpr std::uint32_t MAX_OBJECTS_PER_KIND = 524287;
    /// The creation counter runs 1, 2, ..., MODULUS - 1, 0, 1, ...
    static constexpr std::uint32_t CREATION_COUNTER_MODULUS = 9999999;
    /// The object field of a slot set aside by reserveUH; never a real object.
    static constexpr std::uintptr_t RESERVATION_MARKER = 0xFB330000u;
    static constexpr std::uint32_t KIND_COUNT = 4;

    /// Empty, or with a parent an exact mirror of it (tables and registered count), and
    /// listed among the parent's children. handleTable is made by the owner for the same
    /// context (a copy of the parent's); nothing passed in is owned.
    ObjectManager(ObjectManager* parent, handle::UHTables* handleTable, const handle::LevelOfKindTable* levelOfKind,
                  GUIDGenerator* guidGenerator, qz::sys::ILogger* logger);
    /// Stops a started manager and leaves the parent's children. Objects still registered
    /// are neither deleted nor reported; children that outlive it become roots.
    ~ObjectManager() override;

    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    /// Marks the manager started and calls every factory's onManagerStart.
    void start();
    /// Marks it stopped, calls every factory's onManagerStop and detaches it from its
    /// parent; from then on it is a root with its own, empty, name index.
    void stop();
    bool isStarted() const { return m_started; }
    /// The link that holders keep; its manager is null once this manager is destroyed.
    std::shared_ptr<const ObjectManagerLink> getLink() const { return m_link; }

    // Factories: one per class id, a later one replacing an earlier one.

    /// Enters a factory that its caller keeps and deletes.
    void registerFactory(IObjectFactory* factory);
    /// Enters a factory that the manager deletes when it is replaced or the manager goes.
    void adoptFactory(IObjectFactory* factory);
    /// The factory of a class id, or null.
    IObjectFactory* getFactory(std::uint32_t classId) const;
    std::uint32_t getFactoryCount() const { return static_cast<std::uint32_t>(m_factories.size()); }

    // Creation and deletion.

    /// A new object of the class, with a new GUID and handle when it is a tree node; null
    /// when this manager has no factory for the id (also for a class of another level),
    /// when the factory fails, or when the kind's table is full.
    IObject* createObject(std::uint32_t classId);
    /// Deletes the object at once through its class's factory in the manager of its level
    /// (passing the request up as far as needed) and unregisters it here and below. An
    /// object this manager cannot reach stays alive.
    void deleteObject(IObject* object);
    /// deleteObject of the object the handle names here, if any.
    void deleteObjectByUH(handle::UH uh);
    /// Registers the object in the kind's table (taking the most recent reservation of
    /// that kind, if any) and in every descendant; its handle, or UH_NONE when the table
    /// is full.
    handle::UH addObjectToList(std::uint32_t kind, treebase::IEditableObjectTreeNode* object);
    /// Unregisters a slot here and in every descendant; the handle stops resolving.
    void removeObjectFromList(std::uint32_t kind, std::uint32_t slot, handle::UH uh);

    // Lookups; none reports anything, all answer null on a miss.

    /// The object the handle names while the handle is valid here; no class is checked.
    treebase::IEditableObjectTreeNode* getObjectByUH(handle::UH uh) const override;
    treebase::IEditableObjectTreeNode* findObjectByUH(handle::UH uh) const { return getObjectByUH(uh); }
    /// Valid in the handle table and of a kind at or above this manager's level.
    bool isUHValidInContext(handle::UH uh) const;
    /// The object of the GUID in this manager's own tables: the table of the GUID's kind
    /// byte first, then the others.
    treebase::IEditableObjectTreeNode* getObjectByGUID(const GUID& guid) const;
    /// Here, then in each direct child's own tables.
    treebase::IEditableObjectTreeNode* findObjectByGUIDInChildren(const GUID& guid) const;
    /// Depth first below this manager, not in it.
    treebase::IEditableObjectTreeNode* findObjectByGUIDInDescendants(const GUID& guid) const;

    // External GUID resolvers: asked, this manager's first and then each ancestor's, for
    // GUIDs that no table holds.

    /// Appends the resolver unless it is listed; the manager never deletes it.
    void addGUIDResolver(IGUIDResolver* resolver);
    /// Removes the resolver's first occurrence.
    void removeGUIDResolver(IGUIDResolver* resolver);
    /// The first object a resolver of this manager, then of its parent and so on up the
    /// chain, answers for the GUID; null when none does, and for the none GUID.
    treebase::IEditableObjectTreeNode* findObjectByGUIDThroughResolvers(const GUID& guid) const;

    // Walking one kind's occupied slots in slot order. Positions are valid only while the
    // table does not change; code that deletes while walking collects first.

    std::uint32_t begin(std::uint32_t kind) const;
    std::uint32_t next(std::uint32_t kind, std::uint32_t position) const;
    std::uint32_t end(std::uint32_t kind) const;
    const GUID& getGUIDAt(std::uint32_t kind, std::uint32_t position) const;
    /// Null for a reserved slot.
    treebase::IEditableObjectTreeNode* getObjectAt(std::uint32_t kind, std::uint32_t position) const;

    /// The handle table's level: 0 application, 1 state, 2 scene.
    int getLevel() const override;
    ObjectManager* getParent() const { return m_parent; }
    const qz::container::Vector<ObjectManager*>& getChildren() const { return m_children; }
    /// The handle, in the parent manager, of the object this manager belongs to: a scene's
    /// owner in its state's manager, a state's representant in the global manager. Set by
    /// whoever makes the manager; none until then.
    handle::UH getOwnerUH() const { return m_ownerUH; }
    void setOwnerUH(handle::UH owner) { m_ownerUH = owner; }
    /// The child manager that belongs to the object of the handle, or null (also for none).
    ObjectManager* findChildOwnedBy(handle::UH owner) const;
    int getLevelOfUH(handle::UH uh) const override;
    /// Room for n handles of a kind in the handle table.
    void reserveUHCapacity(std::uint32_t kind, std::uint32_t n);

    handle::UHTables* getHandleTable() const { return m_handleTable; }
    const handle::LevelOfKindTable& getLevelOfKind() const { return *m_levelOfKind; }
    GUIDGenerator* getGUIDGenerator() const { return m_guidGenerator; }
    qz::sys::ILogger* getLogger() const override { return m_logger; }
    /// The manager as object streams and event queues see it: handles become GUIDs and
    /// back through this manager and its ancestors.
    streambase::IStreamObjectManager* getStreamObjectManager() override { return &m_streamView; }
    /// Objects made by this manager's createObject and not yet deleted by its deleteObject.
    std::int32_t getCreatedCount() const { return m_createdCount; }
    /// Registration attempts minus removals, counted from the parent's count at
    /// construction.
    std::int32_t getRegisteredCount() const { return m_registeredCount; }
    /// One kind's table (an empty one for a kind above 3).
    const handle::ObjectTable& getTable(std::uint32_t kind) const;
    /// The process-wide creation counter: the number of the last created object.
    static std::uint32_t getCreationCounter();

    // Names. One index serves the whole tree and lives in the root manager.

    /// The first object listed under the name that is valid here, of the class when one is
    /// given, and still bears the name; null for the empty name.
    treebase::IEditableObjectTreeNode* findObjectByName(const qz::string::DynamicString& name,
                                                         const ObjectClass* objectClass = nullptr) const;
    /// Appends every object of this manager's tables whose name ends with the suffix, in
    /// kind and slot order; true when one was appended. The empty suffix finds nothing.
    bool findObjectsByNameSuffix(const qz::string::DynamicString& suffix,
                                 qz::container::Vector<treebase::IEditableObjectTreeNode*>& out) const;
    /// Moves the handle from the old name's list to the new name's and stores the new
    /// name in the object; nothing when the names are the same.
    void renameObject(treebase::IEditableObjectTreeNode* object, handle::UH uh,
                      const qz::string::DynamicString& oldName, const qz::string::DynamicString& newName);
    /// Whether every named object of every manager of the tree is what findObjectByName
    /// (its name, its class) answers in that manager.
    bool verifyObjectsByNameContainerIntegrity() const;
    /// The names and the handles listed under them (the root manager's; empty elsewhere).
    std::uint32_t getNameIndexSize() const { return static_cast<std::uint32_t>(m_objectsByName.size()); }
    /// The handles listed under a name in the index this manager uses; null when none.
    const qz::container::Vector<handle::UH>* getHandlesOfName(const qz::string::DynamicString& name) const;

    // GUID changes.

    /// updateObjectGUID from the object's current GUID, unless it already is newGUID.
    void changeObjectGUID(treebase::IEditableObjectTreeNode* object, const GUID& newGUID);
    /// Re-keys the object from the old GUID to the new one in every manager that mirrors
    /// it below this one and in their ancestors; the handle stays. True when it was
    /// re-keyed, or when the new GUID already belongs to an object (nothing changes);
    /// false when the object is not registered under the old GUID. The GUIDs are taken by
    /// value: a node passes its own GUID, which the update changes.
    bool updateObjectGUID(treebase::IEditableObjectTreeNode* object, GUID oldGUID, GUID newGUID);

    // Placeholders.

    /// The first placeholder that a dummy factory of this manager, then of its ancestors,
    /// makes for the GUID; null when none accepts it.
    treebase::IEditableObjectTreeNode* resolveDummyObject(const GUID& guid);
    /// Appends the factory unless it is listed; the manager never deletes it.
    void addDummyObjectFactory(IDummyObjectFactory* factory);
    /// Removes the factory's first occurrence.
    void removeDummyObjectFactory(IDummyObjectFactory* factory);
    const qz::container::TinyVector<IDummyObjectFactory*>& getDummyObjectFactories() const
    {
        return m_dummyObjectFactories;
    }

    // Handle reservations: a handle and a GUID set aside, here and below, for an object
    // added later.

    /// Reserves the handle's slot under the GUID; nothing when the slot is taken.
    void reserveUH(handle::UH uh, const GUID& guid);
    /// Frees every pending reservation here and below.
    void releaseReservedUHs();
    const qz::container::Vector<handle::UH>& getReservedUHs() const { return m_reservedUHs; }

private:
    /// What object streams ask of the manager, answered from its lookups.
    class StreamView final : public streambase::IStreamObjectManager
    {
    public:
        explicit StreamView(ObjectManager& manager) : m_manager(manager) {}
        IObject* findObjectByGUID(const GUID& guid) override;
        IStreamObjectManager* getParentManager() override;
        IObject* findObjectByUH(handle::UH handle) override;
        handle::UH getObjectUH(const IObject& object) override;
        GUID getObjectGUID(const IObject& object) override;
        /// Context objects that own a manager come with the states and scenes; none here.
        IStreamObjectManager* getOwnedObjectManager(const IObject& object) override;
        bool makeStandIn(const GUID& guid) override;

    private:
        ObjectManager& m_manager;
    };

    StreamView m_streamView{*this};

    struct FactoryEntry
    {
        IObjectFactory* factory = nullptr;
        bool owned = false;
    };

    /// Interned names are the same record exactly when they are the same text.
    struct NameHash
    {
        std::size_t operator()(const qz::string::DynamicString& name) const noexcept
        {
            return std::hash<const char*>()(name.getChars());
        }
    };
    using NameIndex = std::unordered_map<qz::string::DynamicString, qz::container::Vector<handle::UH>, NameHash>;

    void enterFactory(IObjectFactory* factory, bool owned);
    bool deleteReachable(IObject* object);
    bool updateGUIDFromRoot(treebase::IEditableObjectTreeNode* object, const GUID& oldGUID, const GUID& newGUID);
    bool verifyNamesOf(const ObjectManager& manager) const;
    const ObjectManager& getRoot() const;
    ObjectManager& getRoot();
    treebase::IEditableObjectTreeNode* objectOf(std::uint32_t kind, std::uint32_t slot) const;
    bool holdsReservation(std::uint32_t kind, std::uint32_t slot) const;

    handle::UHTables* m_handleTable;
    const handle::LevelOfKindTable* m_levelOfKind;
    GUIDGenerator* m_guidGenerator;
    qz::sys::ILogger* m_logger;
    ObjectManager* m_parent;
    qz::container::Vector<ObjectManager*> m_children;
    handle::UH m_ownerUH{};
    std::unordered_map<std::uint32_t, FactoryEntry> m_factories;
    handle::ObjectTable m_tables[KIND_COUNT];
    bool m_started = false;
    std::shared_ptr<ObjectManagerLink> m_link = std::make_shared<ObjectManagerLink>(ObjectManagerLink{this});
    std::int32_t m_createdCount = 0;
    std::int32_t m_registeredCount = 0;
    qz::container::TinyVector<IDummyObjectFactory*> m_dummyObjectFactories;
    qz::container::TinyVector<IGUIDResolver*> m_guidResolvers;
    NameIndex m_objectsByName;
    qz::container::Vector<handle::UH> m_reservedUHs;
};

} // namespace qz::engine::base::objectbase
