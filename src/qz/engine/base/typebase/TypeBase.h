#pragma once

#include "qz/container/TinyVector.h"
#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/LuaPropertyType.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/script/ScriptObject.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qz::engine::base {
class ComponentBase;
class InstanceBase;
} // namespace qz::engine::base

namespace qz::engine::base::typebase {

class ComponentTypeUHIterator;
class ITypeModifier;
class TypeManager;

/// A type of the type tree: the prototype instances and components are made from. It
/// names the class of the objects it makes, holds the values their properties receive (one
/// container per property of that class, shared with the parent type until the type sets
/// its own), lists the component types an instance made from it receives, and carries its
/// own settings. The type manager owns every type; children are listed, not owned.
///
/// Its property list has three ranges: the type class's own properties, the instance
/// properties (containers) and the custom properties scripts add.
class TypeBase : public treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(TypeBase, treebase::AbstractEditableObjectTreeNode)

public:
    /// One component type of the type.
    struct ComponentType
    {
        handle::UH type;
        std::uint32_t flags;
    };
    // Component type entry flags.
    static constexpr std::uint32_t ENTRY_INHERITED = 0x1;
    static constexpr std::uint32_t ENTRY_OWN_AT_RESET = 0x2;
    static constexpr std::uint32_t ENTRY_HIDDEN = 0x4;

    // Type flags.
    static constexpr std::uint32_t TYPE_STATIC = 0x1;
    static constexpr std::uint32_t TYPE_MODIFIED_BY_SCRIPT = 0x2;
    static constexpr std::uint32_t TYPE_SCRIPT_PENDING = 0x4;
    /// An inherited value is arriving: the write does not mark the property customised.
    static constexpr std::uint32_t TYPE_RECEIVING_INHERITED = 0x8;
    /// Values are being copied: change handling is skipped.
    static constexpr std::uint32_t TYPE_COPYING_VALUES = 0x10;
    static constexpr std::uint32_t TYPE_READ_FROM_BINARY = 0x20;
    static constexpr std::uint32_t TYPE_RESAVE_REQUESTED = 0x200;

    /// Per-property word on a type: the type set this value itself.
    static constexpr std::uint32_t PROPERTY_CUSTOMIZED = 0x40;
    /// Per-property word on a type: the property's no-net-sync mark.
    static constexpr std::uint32_t PROPERTY_NO_NET_SYNC_MARK = 0x100;

    /// The longest ancestor chain the conflict test and the component-type walks follow.
    static constexpr std::int32_t MAX_TYPE_DEPTH = 128;
    /// How deep components made from component types may nest (a component type that lists
    /// itself, directly or in a cycle, stops there).
    static constexpr std::int32_t MAX_COMPONENT_DEPTH = 32;

    explicit TypeBase(EnvHolderBase* environment = nullptr);
    explicit TypeBase(EnvTable* environment);
    /// Leaves its parent, forgets its name, deletes the containers it does not share with
    /// its parent and its custom properties. Children still listed take copies of the
    /// containers they shared with it.
    ~TypeBase() override;

    // Tree node
    bool addChild(treebase::IObjectTreeNode* child) override;
    bool removeChild(treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override;
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;
    std::int32_t getNumProperties() const override;
    const PropertyList& getProperties() const override;
    ObjectProperty* getProperty(std::int32_t index) const override;
    ObjectProperty* findPropertyByName(const qz::string::DynamicString& name) const override;
    /// Copy on write: a container still shared with the parent is replaced by a copy here
    /// (and in the descendants that shared it), and the shared one keeps its value.
    bool acceptContainerPropertyChange(ObjectProperty* property) override;
    void onPropertyChanged(std::int32_t propertyIndex) override;
    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }
    void initialize() override;
    /// Types ignore class flag texts.
    void setStringFlags(const char* text, bool replace) override;
    std::uint32_t getPropertyFlags(std::int32_t index) const override;
    void setPropertyFlags(std::int32_t index, std::uint32_t flags) override;
    /// Only customised values, and not the type's own custom properties (they travel in
    /// their own block).
    bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const override;
    objectbase::ObjectClass* getRepresentedObjectClass() const override;

    // Records in object streams: the type's flags, component types, custom properties,
    // overrides, properties, child types and type script.
    void write(streambase::ObjectOutputStream& out) override;
    /// True when the property and child blocks were read; false also for a custom property
    /// of a kind whose value cannot be read.
    bool read(streambase::ObjectInputStream& in, bool skipValues) override;
    void writeChild(streambase::ObjectOutputStream& out, treebase::IObjectTreeNode* child) override;
    /// The child type a record names, found by GUID (static types) or made by class id;
    /// null, with the record skipped by its size, for an EditorOnly record, an unknown
    /// type, a class id that is no type class, or a type that would come to contain itself.
    TypeBase* readChild(streambase::ObjectInputStream& in) override;
    bool readChildren(streambase::ObjectInputStream& in) override;
    void writeComponentTypes(streambase::ObjectOutputStream& out);
    /// After a load: applies the component types, removals and handle properties that were
    /// read by GUID, then sends read handle values down to the child types.
    void resolveGUIDs();
    /// resolveGUIDs on this type, then on every type below it, parents first.
    void resolveGUIDsRecursively();
    /// The last text a type record read composed about what it skipped (never logged).
    static const std::string& getLastRecordWarning();

    // Making objects
    virtual treebase::IEditableObjectTreeNode* createNewInstance(objectbase::ObjectManager* manager);
    virtual ComponentBase* createNewComponent(objectbase::ObjectManager* manager, InstanceBase* owner);
    /// Makes one container per suitable property of objectClass; with updateChildren the
    /// descendants follow.
    virtual void setInstanceClass(objectbase::ObjectClass* objectClass, bool updateChildren);
    virtual void resetScriptState();
    virtual ObjectProperty* findInstanceProperty(const qz::string::DynamicString& name) const;
    virtual std::int32_t getNumInstanceProperties() const;
    virtual ObjectProperty* getInstancePropertyAt(std::int32_t index) const;
    virtual TypeBase* getChild(std::int32_t index) const;
    /// False when the handle is listed already; with propagate every descendant receives it
    /// as inherited.
    virtual bool addComponentType(handle::UH type, bool inherited, bool propagate);
    bool addComponentType(handle::UH type) { return addComponentType(type, false, true); }
    virtual bool removeComponentType(handle::UH type, bool fromParent, bool propagate);
    bool removeComponentType(handle::UH type) { return removeComponentType(type, false, true); }
    virtual std::int32_t getNumComponentTypes() const;
    /// UH_NONE for an index out of range.
    virtual handle::UH getComponentType(std::int32_t index) const;
    /// False for an index out of range.
    virtual bool isComponentTypeInherited(std::int32_t index) const;
    virtual std::shared_ptr<ComponentTypeUHIterator> getComponentTypeUHIterator() const;
    virtual void extensionHook(objectbase::IObject* object);
    virtual std::uint32_t getStaticTypeChecksum() const;
    virtual void inheritFrom(TypeBase* parent);
    virtual void copyPropertiesFrom(TypeBase* parent);
    virtual void copyComponentTypesFrom(TypeBase* parent);
    /// The object of the instance class; null for anything that is not an instance.
    virtual InstanceBase* newInstanceObject(objectbase::ObjectManager* manager);
    virtual InstanceBase* createNewInstanceOrComponent(objectbase::ObjectManager* manager, InstanceBase* owner);

    bool inheritsFromType(const TypeBase* type) const;
    bool inheritsFromTypeName(const qz::string::DynamicString& name) const;
    bool findComponentType(handle::UH type) const;
    bool isComponentTypeHidden(handle::UH type) const;
    bool conflictsWithComponentType(const TypeBase* other) const;
    static const TypeBase* findCommonAncestorType(const TypeBase* a, const TypeBase* b);
    /// The n-th component type of this type that excludes type h on one instance.
    TypeBase* getConflictingComponentType(handle::UH type, std::int32_t n) const;
    bool checkForDuplicateName(const qz::string::DynamicString& name) const;
    ComponentBase* assignInstanceComponent(objectbase::ObjectManager* manager, InstanceBase* object, handle::UH type);

    // Values
    void resetTypePropertyValue(const qz::string::DynamicString& name);
    void resetInstancePropertyValue(InstanceBase* instance, const qz::string::DynamicString& name);
    void assignTypeInstancePropertiesFromInstance(InstanceBase* instance);
    void setInstancePropertyNoNetSyncFlag(const qz::string::DynamicString& name, bool on);
    /// A container of one of the custom kinds (bool, int, float, UH, DynamicString); null for
    /// another value-type code. defaultValue points at a value of the kind, or is null.
    ObjectProperty* createCustomProperty(std::int32_t valueType, const qz::string::DynamicString& name,
                                         const void* defaultValue, const char* flagText, const char* editorText,
                                         std::uint8_t inherited);
    std::int32_t getNumCustomProperties() const { return static_cast<std::int32_t>(m_customProperties.size()); }
    /// Gives the type's Lua object in L (and those of its descendants) the accessors of
    /// their custom properties.
    void bindCustomPropertiesToLua(lua_State* L);
    void unbindLuaState(lua_State* L);

    // Settings
    bool isScriptDirty() const { return m_scriptDirtyState != 0; }
    bool areAllChildScriptsDirty() const { return m_scriptDirtyState == 2; }
    void setScriptNotDirty() { m_scriptDirtyState = 0; }
    void setScriptDirtyChildrenToo() { m_scriptDirtyState = 2; }
    void requestResave();
    std::int32_t getScriptDirtyState() const { return m_scriptDirtyState; }
    std::uint32_t getTypeFlags() const { return m_typeFlags; }
    void setTypeFlags(std::uint32_t flags) { m_typeFlags = flags; }
    bool isStaticType() const { return (m_typeFlags & TYPE_STATIC) != 0; }
    bool isAbstractType() const;
    bool isGameAbstractType() const;
    std::uint32_t getInstanceClassId() const;
    objectbase::ObjectClass* getInstanceClass() const { return m_instanceClass; }
    TypeBase* getParentType() const;
    /// 0 while unmodified; tools set it when they change the type.
    std::uint32_t getModificationState() const { return m_modificationState; }
    void setModificationState(std::uint32_t state) { m_modificationState = state; }
    void resetModificationState() { m_modificationState = 0; }
    std::int32_t getTypeListIndex() const { return m_typeListIndex; }
    void setTypeListIndex(std::int32_t index) { m_typeListIndex = index; }
    const qz::container::Vector<handle::UH>& getRemovedInheritedComponentTypes() const
    {
        return m_removedInheritedComponentTypes;
    }

    // The type-class properties' accessors.
    qz::string::DynamicString getNameValue() const { return m_name; }
    /// Renames through the tree node, so the object manager's name index follows.
    void setNameValue(const qz::string::DynamicString& name);
    /// Sets "Name" through its property.
    void setNameThroughProperty(const qz::string::DynamicString& name);
    const qz::string::DynamicString& getTypeScript() const { return m_typeScript; }
    /// An empty name keeps the previous one.
    void setTypeScript(const qz::string::DynamicString& name);
    bool getAbstractTypeValue() const { return isAbstractType(); }
    void setAbstractTypeValue(bool on);
    bool getGameAbstractTypeValue() const { return isGameAbstractType(); }
    void setGameAbstractTypeValue(bool on);
    bool getAllowMultipleInstances() const;
    void setAllowMultipleInstances(bool on);
    const qz::string::DynamicString& getDefaultInstanceName() const { return m_defaultInstanceName; }
    void setDefaultInstanceName(const qz::string::DynamicString& name) { m_defaultInstanceName = name; }
    const qz::string::DynamicString& getTypeFileName() const { return m_typeFileName; }
    void setTypeFileName(const qz::string::DynamicString& name) { m_typeFileName = name; }

    /// A handle on this type that reads null once the type is gone.
    std::shared_ptr<TypeBase* const> getSelfReference() const { return m_self; }

    // The Lua side.
    /// "setInstanceProperty" (self, name, value).
    static int setInstancePropertyToLua(lua_State* L);
    /// "getInstanceProperty" (self, name).
    static int getInstancePropertyToLua(lua_State* L);
    /// "addCustomProperty" (self, kind, name, default, flag text, editor text).
    static int addCustomPropertyToLua(lua_State* L);

    /// The type itself when object is a type, else null (also for null).
    static TypeBase* cast(objectbase::IObject* object);
    /// Binds every script function of the class into scriptClass, in their one order.
    static void bindScriptFunctions(lua_State* L, qz::script::ScriptClass& scriptClass);
    /// Queues a component type (or, with removed, an inherited removal) by GUID for the
    /// next resolveGUIDs.
    void addPendingGUID(const GUID& guid, bool removed);
    /// Binds the Lua functions above and registers "TypeComponentIterator" in L.
    static void registerLuaFunctions(lua_State* L);

protected:
    ITypeModifier* getTypeModifier() const;
    /// The type environment's manager, or null.
    TypeManager* getTypeManager() const;
    /// Swaps two listed children; nothing for an index out of range.
    void swapChildren(std::int32_t a, std::int32_t b);

private:
    struct PendingGUIDProperty
    {
        GUID guid;
        ObjectProperty* property;
    };
    struct FlagOverride
    {
        qz::string::DynamicString name;
        std::uint32_t flags;
    };

    void construct();
    /// After the parent changed its instance class: shares the parent's new containers,
    /// keeping its own values of names the new class still has. parentOld is the parent's
    /// former instance-property list.
    void rebaseOnParent(const qz::container::TinyVector<ObjectProperty*>& parentOld);
    /// Leaves only the type class's own properties in the property list.
    void clearInstanceRange();
    void moveCustomPropertiesToTheEnd(const qz::container::TinyVector<ObjectProperty*>& custom);
    /// First index of the instance range; the number of class properties.
    std::int32_t getClassPropertyCount() const;
    bool isInstanceRange(std::int32_t index) const;
    bool isCustomIndex(std::int32_t index) const;
    bool appendProperty(ObjectProperty* property, std::uint32_t flags);
    /// Replaces old by replacement at index in this type and in every descendant that
    /// still holds old there.
    void replaceSharedContainer(std::int32_t index, ObjectProperty* old, ObjectProperty* replacement);
    /// Gives every child that shares a container with this type a copy of its own.
    void detachSharedContainers();
    void passValueToChildren(std::int32_t index);
    void addCustomAccessors(lua_State* L, const qz::script::ScriptObject& object, const ObjectProperty& property);
    void raiseInstancePropertyError(lua_State* L, const char* prefix, const char* name) const;
    InstanceBase* createObject(objectbase::ObjectManager* manager, InstanceBase* owner, std::int32_t depth);
    ComponentBase* assignComponentAtDepth(objectbase::ObjectManager* manager, InstanceBase* object,
                                          handle::UH type, std::int32_t depth);
    void giveDefaultName(InstanceBase* object) const;
    void setNodeFlag(std::uint32_t flag, bool on);

    qz::string::DynamicString m_name;
    qz::container::Vector<TypeBase*> m_children;
    qz::container::Vector<ComponentType> m_componentTypes;
    qz::container::Vector<handle::UH> m_removedInheritedComponentTypes;
    objectbase::ObjectClass* m_instanceClass = nullptr;
    qz::container::TinyVector<ObjectProperty*> m_instanceProperties;
    qz::container::TinyVector<std::int32_t> m_instancePropertyClassIndexes;
    PropertyList m_properties;
    qz::container::TinyVector<std::uint32_t> m_propertyFlagWords;
    qz::container::TinyVector<ObjectProperty*> m_customProperties;
    std::uint32_t m_typeFlags = 0;
    std::int32_t m_scriptDirtyState = 0;
    qz::string::DynamicString m_typeScript;
    qz::string::DynamicString m_typeFileName;
    qz::container::Vector<GUID> m_pendingComponentTypeGUIDs;
    qz::container::Vector<GUID> m_pendingRemovedInheritedGUIDs;
    qz::container::TinyVector<PendingGUIDProperty> m_pendingGUIDProperties;
    qz::container::TinyVector<std::uint8_t> m_customPropertyInherited;
    qz::container::Vector<qz::script::ScriptObject> m_customizedLuaObjects;
    qz::string::DynamicString m_defaultInstanceName;
    qz::container::Vector<FlagOverride> m_propertyFlagOverrides;
    std::int32_t m_typeListIndex = -1;
    std::uint32_t m_modificationState = 0;
    std::shared_ptr<TypeBase*> m_self;
};

/// Walks the component type handles of a type, as they stand at each step; once the type
/// is gone it yields UH_NONE.
class ComponentTypeUHIterator
{
public:
    explicit ComponentTypeUHIterator(std::shared_ptr<TypeBase* const> type) : m_type(std::move(type)) {}

    /// The next handle, or UH_NONE after the last one or once the type is gone.
    handle::UH next();

private:
    std::shared_ptr<TypeBase* const> m_type;
    std::int32_t m_index = 0;
};

} // namespace qz::engine::base::typebase
