#pragma once

#include "qz/container/TinyVector.h"
#include "qz/engine/base/PropertyDataLayout.h"
#include "qz/engine/base/objectbase/PropertyNameIndex.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <map>

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base {
class ObjectProperty;
class ILuaSignalWrapper;
namespace eventbase {
class ObjectEventListener;
}
} // namespace qz::engine::base

namespace qz::engine::base::objectbase {

struct ClassFunction;
class SharedObjectClasses;

/// The run-time description of one reflected class: name, four-character id, kind (the
/// environment level its objects live at), ancestors, member tables and class flags. One
/// record per class id for the whole run, owned by SharedObjectClasses.
///
/// The member tables list the inherited entries first, in the parent's order, and the
/// class's own after them, so an entry's position is its index in every class below.
class ObjectClass
{
public:
    /// Class-name text (compared by address) to required flag: 1 required, 0 optional.
    using DependencyMap = std::map<const char*, std::uint8_t>;
    using AncestorList = qz::container::TinyVector<ObjectClass*>;
    using PropertyList = qz::container::TinyVector<ObjectProperty*>;
    using EventListenerList = qz::container::TinyVector<eventbase::ObjectEventListener*>;
    using LuaSignalWrapperList = qz::container::TinyVector<ILuaSignalWrapper*>;
    using FunctionList = qz::container::TinyVector<ClassFunction*>;

    ObjectClass(const ObjectClass&) = delete;
    ObjectClass& operator=(const ObjectClass&) = delete;

    /// The record registered under classId, or a new one made from the arguments and
    /// registered. An existing record is returned unchanged whatever the other arguments.
    static ObjectClass* findOrCreate(const char* name, std::int32_t kind, std::uint32_t classId,
                                     const char* sourcePath);
    /// The record registered under classId, or null.
    static ObjectClass* findByClassId(std::uint32_t classId);
    /// Resets the record under classId to a fresh one from the arguments, keeping its
    /// dependency maps and factory mark; nothing when there is no record under classId.
    static void initializeStatic(const char* name, std::int32_t kind, std::uint32_t classId,
                                 const char* sourcePath);

    /// Takes over the parent: the flag text and the flags parsed from it on top of the
    /// parent's, the ancestors, and the parent's member entries ahead of any own ones.
    void inheritFrom(const ObjectClass* parent, const char* flagText);
    /// Only the merge steps of inheritFrom: ancestors and member tables.
    void inheritMembersFrom(const ObjectClass* parent);
    /// Empty flag text and flags 0.
    void clearClassFlags();

    const qz::string::DynamicString& getName() const { return m_name; }
    std::uint32_t getClassId() const { return m_classId; }
    std::int32_t getKind() const { return m_kind; }
    /// The direct parent, null for a root.
    ObjectClass* getParentClass() const { return m_ancestors.empty() ? nullptr : m_ancestors.back(); }
    /// Every ancestor, the root first and the direct parent last.
    const AncestorList& getAncestors() const { return m_ancestors; }
    std::uint32_t getFlags() const { return m_flags; }
    const qz::string::DynamicString& getFlagText() const { return m_flagText; }
    const qz::string::DynamicString& getSourceFileName() const { return m_sourceFileName; }
    /// Bytes of one object without its property flag words; -1 until a factory made one.
    std::int32_t getObjectSize() const { return m_objectSize; }
    void setObjectSize(std::int32_t size) { m_objectSize = size; }
    bool isInherited() const { return m_inherited; }
    void markInherited() { m_inherited = true; }
    bool hasFactory() const { return m_hasFactory; }
    void markHasFactory() { m_hasFactory = true; }

    /// True for this class and each of its ancestors; constant time.
    bool isOfClass(const ObjectClass* other) const
    {
        if (other == this)
            return true;
        const std::uint32_t depth = other->m_ancestors.size();
        return depth < m_ancestors.size() && m_ancestors[depth] == other;
    }
    /// Whether this class's id or an ancestor's is classId.
    bool isOfClassId(std::uint32_t classId) const;
    /// Whether this class's name or an ancestor's is the same interned string.
    bool isOfClassName(const qz::string::DynamicString& name) const;

    /// Marks this class and its ancestors up to the first one already marked as bases
    /// of component families.
    void markComponentFamilyBase();
    bool isComponentFamilyBase() const { return m_componentFamilyBase; }
    /// The topmost class below the marked family bases (this class when its parent is
    /// marked or when it has none).
    const ObjectClass* getComponentFamilyClass() const;

    /// Adds a sibling component class this component class needs; an entry already there
    /// stays as it was.
    void addComponentDependency(const char* className, bool required);
    /// Adds a component class this instance class needs; as addComponentDependency.
    void addInstanceDependency(const char* className, bool required);
    /// The class's own entries; null until the first was added.
    const DependencyMap* getComponentDependencies() const { return m_componentDependencies; }
    const DependencyMap* getInstanceDependencies() const { return m_instanceDependencies; }
    /// The ancestors' entries (root first) and then the class's own, each added only when
    /// its name is not in out yet.
    void collectComponentDependencies(DependencyMap& out) const;
    void collectInstanceDependencies(DependencyMap& out) const;

    // Member tables. Index reads outside 0 .. count-1 give null. Entries (heap objects) belong to
    // the registry from the moment they are added: it deletes them at exit.
    void addProperty(ObjectProperty* property)
    {
        m_properties.pushBack(property);
        m_propertyNames.rebuild(m_properties);
    }
    void addEventListener(eventbase::ObjectEventListener* listener) { m_eventListeners.pushBack(listener); }
    void addLuaSignalWrapper(ILuaSignalWrapper* wrapper) { m_luaSignalWrappers.pushBack(wrapper); }
    void addFunction(ClassFunction* function) { m_functions.pushBack(function); }

    std::int32_t getPropertyCount() const { return static_cast<std::int32_t>(m_properties.size()); }
    ObjectProperty* getProperty(std::int32_t index) const { return entryAt(m_properties, index); }
    const PropertyList& getProperties() const { return m_properties; }
    std::int32_t getEventListenerCount() const { return static_cast<std::int32_t>(m_eventListeners.size()); }
    eventbase::ObjectEventListener* getEventListener(std::int32_t index) const
    {
        return entryAt(m_eventListeners, index);
    }
    const EventListenerList& getEventListeners() const { return m_eventListeners; }
    const LuaSignalWrapperList& getLuaSignalWrappers() const { return m_luaSignalWrappers; }
    std::int32_t getFunctionCount() const { return static_cast<std::int32_t>(m_functions.size()); }
    ClassFunction* getFunction(std::int32_t index) const { return entryAt(m_functions, index); }
    const FunctionList& getFunctions() const { return m_functions; }
    /// The first function whose name is the same interned string, or null.
    ClassFunction* findFunctionByName(const qz::string::DynamicString& name) const;
    /// The first property whose name is the same interned string, or null.
    ObjectProperty* findPropertyByName(const qz::string::DynamicString& name) const;
    /// The first event listener whose name is the same interned string, or null.
    eventbase::ObjectEventListener* findEventListenerByName(const qz::string::DynamicString& name) const;
    /// The index of the first property whose name equals the text; -1 when absent.
    std::int32_t findPropertyIndexByName(const char* name) const;
    /// Puts replacement at the place of the property named by the text (its index stays
    /// the same); false, changing nothing, when there is no such property.
    bool replacePropertyByName(const char* name, ObjectProperty* replacement);
    /// Replaces the named inherited property in this class's table by a clone and returns
    /// the clone, whose default or flags the class may then change; the parent's entry is
    /// not touched. Null when there is no such property or it cannot be cloned.
    ObjectProperty* overrideInheritedProperty(const char* name);

    /// The storage plan of the script-declared property values of the class's objects.
    const PropertyDataLayout& getPropertyDataLayout() const { return m_propertyDataLayout; }
    PropertyDataLayout& getPropertyDataLayout() { return m_propertyDataLayout; }

    /// The script class "ObjectClass"; records reach scripts as const references.
    static qz::script::ScriptClass& getScriptClass();

private:
    friend class SharedObjectClasses;

    ObjectClass(const char* name, std::int32_t kind, std::uint32_t classId, const char* sourcePath);
    ~ObjectClass();

    /// Construction: everything from the arguments, tables empty, marks false.
    void initialize(const char* name, std::int32_t kind, std::uint32_t classId, const char* sourcePath);

    template <typename T>
    static T* entryAt(const qz::container::TinyVector<T*>& list, std::int32_t index)
    {
        return index >= 0 && static_cast<std::uint32_t>(index) < list.size() ? list[static_cast<std::uint32_t>(index)]
                                                                            : nullptr;
    }

    qz::string::DynamicString m_name;
    std::uint32_t m_classId = 0;
    std::int32_t m_kind = 0;
    AncestorList m_ancestors;
    DependencyMap* m_componentDependencies = nullptr;
    DependencyMap* m_instanceDependencies = nullptr;
    PropertyList m_properties;
    /// m_properties by name; rebuilt with every change to it.
    PropertyNameIndex m_propertyNames;
    EventListenerList m_eventListeners;
    LuaSignalWrapperList m_luaSignalWrappers;
    FunctionList m_functions;
    qz::string::DynamicString m_flagText;
    std::uint32_t m_flags = 0;
    PropertyDataLayout m_propertyDataLayout;
    std::int32_t m_objectSize = -1;
    qz::string::DynamicString m_sourceFileName;
    bool m_inherited = false;
    bool m_componentFamilyBase = false;
    bool m_hasFactory = false;
};

} // namespace qz::engine::base::objectbase
