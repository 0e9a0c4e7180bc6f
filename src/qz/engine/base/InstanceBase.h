#pragma once

#include "qz/container/TinyVector.h"
#include "qz/engine/base/Layer.h"
#include "qz/engine/base/NetSyncMode.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/lang/SharedPointer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qz::util {
class BindImplBase;
}

namespace qz::engine::base::eventbase {
class ObjectEventQueue;
}

namespace qz::engine::base::typebase {
class TypeManager;
}

namespace qz::engine::base {

class ComponentBase;
class IInstanceNetSyncer;
class InstanceManager;
struct BaseEnv;

/// An object of a scene's or a state's object tree: entities, managers, game modes, the
/// instance roots and, through ComponentBase, every component. Beside the tree node it
/// owns child instances and components, knows the handle of the type it was made from,
/// carries a network-sync mode and a state word, keeps the pointer dependencies of its
/// components and reaches its scene's services through its environment.
///
/// Instances are made and deleted through the instance manager (or a type); components are
/// attached with addComponent, children with addChild. start and stop run once the object
/// is whole.
class InstanceBase : public treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(InstanceBase, treebase::AbstractEditableObjectTreeNode)

public:
    // State word bits.
    /// Made while the environment's diff list recorded: a run-time object.
    static constexpr std::uint32_t STATE_RUNTIME_CREATED = 0x1;
    /// Attached as a child while the diff list recorded.
    static constexpr std::uint32_t STATE_RUNTIME_ATTACHED = 0x2;
    static constexpr std::uint32_t STATE_STARTED = 0x4;
    static constexpr std::uint32_t STATE_STARTING = 0x8;
    static constexpr std::uint32_t STATE_STOPPING = 0x10;
    static constexpr std::uint32_t STATE_STOPPED = 0x20;
    static constexpr std::uint32_t STATE_BEING_DELETED = 0x40;
    /// Pointer-dependency checks are suspended while the type changes.
    static constexpr std::uint32_t STATE_TYPE_CHANGING = 0x80;
    /// A property was set, or a saved child or component was added or removed.
    static constexpr std::uint32_t STATE_CHANGED = 0x100;
    static constexpr std::uint32_t STATE_ALLOW_OPTIMIZATION = 0x200;
    /// The copy of "ExcludeFromDiffSave" on the instance and all its components.
    static constexpr std::uint32_t STATE_EXCLUDED_FROM_DIFF_SAVE = 0x1000;
    static constexpr std::uint32_t STATE_START_CHILDREN = 0x2000;
    /// "ExcludeFromDiffSave" itself.
    static constexpr std::uint32_t STATE_EXCLUDE_FROM_DIFF_SAVE = 0x4000;
    static constexpr std::uint32_t STATE_INITIAL = STATE_ALLOW_OPTIMIZATION | STATE_START_CHILDREN;

    /// Bits onPropertyChanged raises in the property's state word.
    static constexpr std::uint32_t PROPERTY_CHANGE_MARKS = 0x8DF;

    /// A declared pointer dependency: the member that is to hold a sibling.
    struct UnresolvedDependency
    {
        void** member;
        /// A static text, used only in messages.
        const char* name;
        bool optional;
    };
    /// A bound dependency: the sibling and the member that now holds it.
    struct ResolvedDependency
    {
        InstanceBase* sibling;
        void** member;
    };
    /// A connection to a sibling's signal, cut when the last holder drops it.
    struct DependencyConnection
    {
        InstanceBase* sibling;
        qz::lang::SharedPointer<qz::util::BindImplBase> connection;
    };

    explicit InstanceBase(EnvHolderBase* environment = nullptr);
    explicit InstanceBase(EnvTable* environment);
    /// Leaves its parent, deletes its children, leaves the diff and changed-node lists,
    /// releases its dependencies and detaches the components still listed (the instance
    /// manager deletes them first).
    ~InstanceBase() override;

    // Tree node
    bool addChild(treebase::IObjectTreeNode* child) override;
    bool removeChild(treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override;
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;
    void onPropertyChanged(std::int32_t propertyIndex) override;
    /// The tree node's description, then the type's name, or " (no type)" when the type
    /// handle does not resolve to a live node.
    qz::string::TemporaryHeapString getDescription() const override;
    /// Keeps the first listener and tells it about every current component.
    void addDirtyObjectListener(treebase::IDirtyObjectListener* listener) override;
    /// For the installed listener: tells it every component is removed, then clears it.
    void removeDirtyObjectListener(treebase::IDirtyObjectListener* listener) override;

    // Records in object streams. The record is the component block, the property block and
    // the child records; difference saves put the re-attached children's GUIDs in front.
    /// existing: the record is read into objects that exist already.
    bool read(streambase::ObjectInputStream& in, bool existing) override;
    void write(streambase::ObjectOutputStream& out) override;
    bool shouldWriteChild(const streambase::ObjectOutputStream& out, treebase::IObjectTreeNode* child) const override;
    bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const override;
    /// More than 2048 children to write fails the stream with a count of 0.
    void writeChildren(streambase::ObjectOutputStream& out) override;
    void writeChild(streambase::ObjectOutputStream& out, treebase::IObjectTreeNode* child) override;
    /// False when the list was cut short by the end of the stream.
    bool readChildren(streambase::ObjectInputStream& in) override;
    /// The child a record names: an existing instance found by GUID, or a new one attached
    /// here; null when the record was skipped.
    InstanceBase* readChild(streambase::ObjectInputStream& in) override;
    /// More than 255 removed types or components to write fails the stream with a count of 0.
    virtual void writeComponents(streambase::ObjectOutputStream& out);
    /// False when the block was cut short by the end of the stream.
    virtual bool readComponents(streambase::ObjectInputStream& in, bool existing);
    virtual void writeComponent(streambase::ObjectOutputStream& out, ComponentBase* component);
    /// The component the record was read into, or null when it was skipped.
    virtual ComponentBase* readComponent(streambase::ObjectInputStream& in, bool existing);
    virtual bool shouldWriteComponent(const streambase::ObjectOutputStream& out, ComponentBase* component) const;
    /// The last text a record read composed about a missing type or component (never logged).
    static const std::string& getLastRecordWarning();

    // Start, stop and dependencies
    /// Starts the components, then (with STATE_START_CHILDREN) the children, then checks
    /// the dependencies. False when already started, when a component failed or a required
    /// dependency is unbound; the instance is marked started all the same.
    virtual bool start();
    /// Stops started children, then started components, and marks the instance stopped.
    virtual void stop();

    // Children and components
    /// True for another instance than this one.
    virtual bool canAddChild(InstanceBase* candidate);
    virtual InstanceBase* getChild(std::int32_t index) const;
    /// Moves component here from its current owner. False when that owner refuses, for
    /// null, and for a component that would come to own itself.
    virtual bool addComponent(ComponentBase* component);
    /// Unbinds the component from this instance and its siblings first; false when it is
    /// not listed.
    virtual bool removeComponent(ComponentBase* component);
    virtual std::int32_t getNumComponents() const;
    virtual ComponentBase* getComponent(std::int32_t index) const;
    /// The first component whose class is objectClass or derives from it.
    virtual ComponentBase* findComponentByClass(const objectbase::ObjectClass* objectClass);
    virtual const ComponentBase* findComponentByClass(const objectbase::ObjectClass* objectClass) const;
    /// The first component whose class or one of whose ancestors bears the interned name.
    virtual ComponentBase* findComponentByClassName(const qz::string::DynamicString& name);
    virtual const ComponentBase* findComponentByClassName(const qz::string::DynamicString& name) const;
    /// The first component made from the type handle.
    virtual ComponentBase* findComponentByExactType(handle::UH typeUH);
    virtual const ComponentBase* findComponentByExactType(handle::UH typeUH) const;
    virtual qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getComponentIterator();

    // Network sync
    virtual bool isEventNetSyncEnabled() const;
    virtual bool isPropertyNetSyncEnabled() const;
    virtual bool isNetSyncActive() const;
    virtual bool isNetSyncEnabled() const;
    /// For an instance on a layer of layerMask: the same on components and children, then
    /// clears stateBits in every property state word and tells the net syncer.
    virtual void resetNetSyncState(std::uint32_t layerMask, std::uint32_t stateBits);

    /// A class level that keeps a guard word overrides one of the two: with write it
    /// stores GUARD_WORD (true), else it answers whether the word holds it.
    static constexpr std::uint32_t GUARD_WORD = 0xFBCD3333;
    virtual bool checkGuardWord(bool write);
    virtual bool checkGuardWord2(bool write);

    /// The properties subclasses add (index at or after InstanceBase's count), except
    /// NoSave ones; the read sets only values that differ.
    virtual void writeDerivedPropertyValues(streambase::ObjectOutputStream& out);
    virtual void readDerivedPropertyValues(streambase::ObjectInputStream& in);

    // Thirteen hooks for subclasses, empty here. The recordable-state three serve managers
    // whose state is recorded and replayed.
    virtual bool hasRecordableChanges() const;
    virtual void writeRecordableState(streambase::ObjectOutputStream& out);
    virtual void readRecordableState(streambase::ObjectInputStream& in);
    virtual bool reservedInstanceQuery1() const;
    virtual std::int32_t reservedInstanceQuery2() const;
    virtual std::int32_t reservedInstanceQuery3(std::int32_t argument) const;
    virtual void reservedInstanceHook1();
    virtual void reservedInstanceHook2();
    virtual void reservedInstanceHook3(std::int32_t argument);
    virtual void reservedInstanceHook4(void* argument);
    virtual void reservedInstanceHook5(void* first, void* second);
    virtual void reservedInstanceHook6(std::int32_t first, std::int32_t second);
    virtual void reservedInstanceHook7();

    /// LayerDefault; a component answers its final owner's layer.
    virtual Layer getLayer() const;

    // Properties
    handle::UH getTypeUH() const { return m_typeUH; }
    /// Through the "Type" property, so that onPropertyChanged runs.
    void setTypeUH(handle::UH typeUH);
    NetSyncMode getNetSyncMode() const { return m_netSyncMode; }
    /// Through the "NetSyncMode" property: leaving NotSupported needs the environment's
    /// override, else the mode stays.
    void setNetSyncMode(NetSyncMode mode);
    bool getExcludeFromDiffSave() const { return (m_stateFlags & STATE_EXCLUDE_FROM_DIFF_SAVE) != 0; }
    void setExcludeFromDiffSave(bool exclude);
    // The property setters themselves (what the properties store).
    void setTypeUHValue(handle::UH typeUH) { m_typeUH = typeUH; }
    void setNetSyncModeValue(NetSyncMode mode);
    void setExcludeFromDiffSaveValue(bool exclude);
    bool getAllowOptimization() const { return (m_stateFlags & STATE_ALLOW_OPTIMIZATION) != 0; }
    void setAllowOptimization(bool allow);

    IInstanceNetSyncer* getNetSyncer() const { return m_netSyncer; }
    /// Null installs the shared dummy syncer again.
    void setNetSyncer(IInstanceNetSyncer* syncer);

    InstanceManager* getInstanceManager() const;
    typebase::TypeManager* getTypeManager() const;
    eventbase::ObjectEventQueue* getObjectEventQueue() const;

    std::uint32_t getStateFlags() const { return m_stateFlags; }
    void setStateFlags(std::uint32_t flags) { m_stateFlags = flags; }
    bool isRunning() const;
    std::int32_t getDiffListIndex() const { return m_diffListIndex; }
    void setDiffListIndex(std::int32_t index) { m_diffListIndex = index; }
    const qz::container::TinyVector<handle::UH>& getRemovedComponentTypes() const { return m_removedComponentTypes; }

    InstanceBase* findChildByClass(const objectbase::ObjectClass* objectClass) const;
    /// Whether instance lies anywhere below this one.
    bool isDescendant(const InstanceBase* instance) const;
    std::int32_t countComponentsOfClass(const objectbase::ObjectClass* objectClass) const;
    /// Tells the dirty-object listener about this instance and, when asked, its components
    /// and children, recursively.
    void markDirtyRecursive(bool children, bool components);

    /// Calls the Lua function stored under name on the instance's Lua object, with the
    /// object (and argument) as arguments, protected; the result is dropped.
    void callScriptMethod(const char* name);
    void callScriptMethod(const char* name, const qz::script::ScriptObject& argument);

    /// The class name and, in parentheses, the name or "no name set".
    qz::string::TemporaryHeapString describeForLog() const;

    // Pointer dependencies
    void addUnresolvedDependency(void** member, const char* name, bool optional);
    void addResolvedDependency(InstanceBase* sibling, void** member);
    void addDependencyConnection(InstanceBase* sibling, const qz::lang::SharedPointer<qz::util::BindImplBase>& connection);
    /// Whether a bound record names sibling for a required (or, with includeOptional, any)
    /// dependency.
    bool hasDependency(const InstanceBase* sibling, bool includeOptional) const;
    /// Whether every declared dependency is bound (optional ones too when strict).
    bool checkDependencies(bool strict, bool report) const;
    /// Forgets every binding and connection to sibling, nulling the members.
    void dropDependenciesOn(const InstanceBase* sibling);
    /// Forgets every binding and connection, nulling the members.
    void releaseDependencies();
    /// Ends a type change: checks the dependencies of the components and the instance.
    bool completeTypeChange();
    std::uint32_t getNumUnresolvedDependencies() const { return m_unresolvedDependencies.size(); }
    std::uint32_t getNumResolvedDependencies() const { return m_resolvedDependencies.size(); }
    std::uint32_t getNumDependencyConnections() const { return static_cast<std::uint32_t>(m_dependencyConnections.size()); }

    /// The instance itself when object is an instance, else null (also for null).
    static InstanceBase* cast(objectbase::IObject* object);

    /// Deletes instance at once: marks it being deleted, deletes its components last
    /// first, stops it when started and has its object manager delete it (or deletes it
    /// when it has none). What the instance manager's immediate deletion does; used where
    /// no instance manager is at hand.
    static void deleteInstanceNow(InstanceBase* instance);

    /// Binds the class's script functions and registers the list containers and their
    /// iterators in L.
    static void registerLuaFunctions(lua_State* L);

protected:
    /// The environment's base record, or null.
    BaseEnv* getBaseEnv() const;
    /// Appends record with the growth the dependency lists use: twice the count, 8 first.
    template <typename T>
    static bool appendDependencyRecord(qz::container::TinyVector<T>& list, const T& record);

private:
    friend class ComponentBase;

    void construct();
    void callScriptMethodWith(const char* name, const qz::script::ScriptObject* argument);
    /// Stops every started entry of list once, also when stopping one deletes others.
    template <typename T>
    static void stopStarted(const qz::container::TinyVector<T*>& list);
    /// Raises or clears STATE_EXCLUDED_FROM_DIFF_SAVE on the instance and its components,
    /// recursively.
    void applyExcludedFromDiffSave(bool excluded);
    void markHierarchyChanged();
    std::uint32_t indexOfComponent(const ComponentBase* component) const;

    qz::container::TinyVector<InstanceBase*> m_children;
    qz::container::TinyVector<ComponentBase*> m_components;
    qz::container::TinyVector<std::uint32_t> m_componentFamilyIds;
    qz::container::TinyVector<handle::UH> m_removedComponentTypes;
    handle::UH m_typeUH;
    NetSyncMode m_netSyncMode = NetSyncModeEventsAndProperties;
    qz::container::TinyVector<UnresolvedDependency> m_unresolvedDependencies;
    qz::container::TinyVector<ResolvedDependency> m_resolvedDependencies;
    std::vector<DependencyConnection> m_dependencyConnections;
    IInstanceNetSyncer* m_netSyncer;
    /// An owned object of a subclass's choosing; nothing here sets it.
    struct Attachment
    {
        virtual ~Attachment() = default;
    };
    Attachment* m_attachment = nullptr;
    std::uint32_t m_stateFlags = STATE_INITIAL;
    std::int32_t m_diffListIndex = -1;
};

} // namespace qz::engine::base
