#include "qz/engine/base/objectbase/ObjectClass.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/SharedObjectClasses.h"
#include "qz/script/ScriptClass.h"

#include <cstring>

namespace qz::engine::base::objectbase {

namespace {

/// The part of path after its last backslash, else after its last slash, else all of it.
const char* baseNameOf(const char* path)
{
    if (const char* backslash = std::strrchr(path, '\\'))
        return backslash + 1;
    if (const char* slash = std::strrchr(path, '/'))
        return slash + 1;
    return path;
}

template <typename T>
void prependAll(qz::container::TinyVector<T>& target, const qz::container::TinyVector<T>& source)
{
    target.insertRange(target.begin(), source.begin(), source.end());
}

void addDependency(ObjectClass::DependencyMap*& map, const char* className, bool required)
{
    if (map == nullptr)
        map = new ObjectClass::DependencyMap();
    map->emplace(className, required ? 1 : 0);
}

void mergeDependencies(ObjectClass::DependencyMap& out, const ObjectClass::DependencyMap* own)
{
    if (own == nullptr)
        return;
    for (const auto& entry : *own)
        out.emplace(entry.first, entry.second);
}

} // namespace

ObjectClass::ObjectClass(const char* name, std::int32_t kind, std::uint32_t classId, const char* sourcePath)
{
    initialize(name, kind, classId, sourcePath);
}

ObjectClass::~ObjectClass()
{
    delete m_componentDependencies;
    delete m_instanceDependencies;
}

void ObjectClass::initialize(const char* name, std::int32_t kind, std::uint32_t classId, const char* sourcePath)
{
    m_name = qz::string::DynamicString::constructStatic(name);
    m_classId = classId;
    m_kind = kind;
    m_ancestors.clearAndFree();
    m_properties.clearAndFree();
    m_propertyNames.rebuild(m_properties);
    m_eventListeners.clearAndFree();
    m_luaSignalWrappers.clearAndFree();
    m_functions.clearAndFree();
    m_flagText.release();
    m_flags = 0;
    m_propertyDataLayout.clear();
    m_objectSize = -1;
    m_sourceFileName = qz::string::DynamicString(baseNameOf(sourcePath != nullptr ? sourcePath : ""));
    m_inherited = false;
    m_componentFamilyBase = false;
    m_hasFactory = false;
}

ObjectClass* ObjectClass::findOrCreate(const char* name, std::int32_t kind, std::uint32_t classId,
                                       const char* sourcePath)
{
    SharedObjectClasses* classes = SharedObjectClasses::getInstance();
    if (ObjectClass* existing = classes->find(classId))
        return existing;
    auto* created = new ObjectClass(name, kind, classId, sourcePath);
    classes->add(created);
    return created;
}

ObjectClass* ObjectClass::findByClassId(std::uint32_t classId)
{
    return SharedObjectClasses::getInstance()->find(classId);
}

void ObjectClass::initializeStatic(const char* name, std::int32_t kind, std::uint32_t classId,
                                   const char* sourcePath)
{
    ObjectClass* objectClass = findByClassId(classId);
    if (objectClass == nullptr)
        return;
    // Static set-up code fills the dependencies and the factory mark before the class
    // registers; registration must not lose them.
    const bool hasFactory = objectClass->m_hasFactory;
    objectClass->initialize(name, kind, classId, sourcePath);
    objectClass->m_hasFactory = hasFactory;
}

void ObjectClass::inheritFrom(const ObjectClass* parent, const char* flagText)
{
    m_flagText = qz::string::DynamicString(flagText);
    inheritMembersFrom(parent);
    m_propertyDataLayout.copyFrom(parent->m_propertyDataLayout);
    m_flags = parseClassFlags(m_flagText.getChars(), parent->m_flags);
    m_inherited = true;
}

void ObjectClass::inheritMembersFrom(const ObjectClass* parent)
{
    // Appended after any ancestors present: registration starts from none.
    for (ObjectClass* ancestor : parent->m_ancestors)
        m_ancestors.pushBack(ancestor);
    m_ancestors.pushBack(const_cast<ObjectClass*>(parent));
    // The parent's entries go in front so that they keep their indices here.
    prependAll(m_properties, parent->m_properties);
    m_propertyNames.rebuild(m_properties);
    prependAll(m_eventListeners, parent->m_eventListeners);
    prependAll(m_luaSignalWrappers, parent->m_luaSignalWrappers);
    prependAll(m_functions, parent->m_functions);
}

void ObjectClass::clearClassFlags()
{
    m_flagText.release();
    m_flags = 0;
}

bool ObjectClass::isOfClassId(std::uint32_t classId) const
{
    if (m_classId == classId)
        return true;
    for (const ObjectClass* ancestor : m_ancestors)
    {
        if (ancestor->m_classId == classId)
            return true;
    }
    return false;
}

bool ObjectClass::isOfClassName(const qz::string::DynamicString& name) const
{
    if (m_name == name)
        return true;
    for (const ObjectClass* ancestor : m_ancestors)
    {
        if (ancestor->m_name == name)
            return true;
    }
    return false;
}

void ObjectClass::markComponentFamilyBase()
{
    m_componentFamilyBase = true;
    for (std::uint32_t i = m_ancestors.size(); i > 0; --i)
    {
        ObjectClass* ancestor = m_ancestors[i - 1];
        if (ancestor->m_componentFamilyBase)
            break;
        ancestor->m_componentFamilyBase = true;
    }
}

const ObjectClass* ObjectClass::getComponentFamilyClass() const
{
    const ObjectClass* current = this;
    for (const ObjectClass* parent = current->getParentClass(); parent != nullptr && !parent->m_componentFamilyBase;
         parent = current->getParentClass())
    {
        current = parent;
    }
    return current;
}

void ObjectClass::addComponentDependency(const char* className, bool required)
{
    addDependency(m_componentDependencies, className, required);
}

void ObjectClass::addInstanceDependency(const char* className, bool required)
{
    addDependency(m_instanceDependencies, className, required);
}

void ObjectClass::collectComponentDependencies(DependencyMap& out) const
{
    for (const ObjectClass* ancestor : m_ancestors)
        mergeDependencies(out, ancestor->m_componentDependencies);
    mergeDependencies(out, m_componentDependencies);
}

void ObjectClass::collectInstanceDependencies(DependencyMap& out) const
{
    for (const ObjectClass* ancestor : m_ancestors)
        mergeDependencies(out, ancestor->m_instanceDependencies);
    mergeDependencies(out, m_instanceDependencies);
}

ClassFunction* ObjectClass::findFunctionByName(const qz::string::DynamicString& name) const
{
    for (ClassFunction* function : m_functions)
    {
        if (function->name == name)
            return function;
    }
    return nullptr;
}

ObjectProperty* ObjectClass::findPropertyByName(const qz::string::DynamicString& name) const
{
    return m_propertyNames.find(name);
}

eventbase::ObjectEventListener* ObjectClass::findEventListenerByName(const qz::string::DynamicString& name) const
{
    for (eventbase::ObjectEventListener* listener : m_eventListeners)
    {
        if (listener->getName() == name)
            return listener;
    }
    return nullptr;
}

std::int32_t ObjectClass::findPropertyIndexByName(const char* name) const
{
    for (std::uint32_t i = 0; i < m_properties.size(); ++i)
    {
        if (m_properties[i]->getName() == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool ObjectClass::replacePropertyByName(const char* name, ObjectProperty* replacement)
{
    const std::int32_t index = findPropertyIndexByName(name);
    if (index < 0)
        return false;
    m_properties[static_cast<std::uint32_t>(index)] = replacement;
    m_propertyNames.rebuild(m_properties);
    return true;
}

ObjectProperty* ObjectClass::overrideInheritedProperty(const char* name)
{
    const ObjectProperty* inherited = getProperty(findPropertyIndexByName(name));
    ObjectProperty* clone = inherited != nullptr ? inherited->clone() : nullptr;
    if (clone != nullptr)
        replacePropertyByName(name, clone);
    return clone;
}

qz::script::ScriptClass& ObjectClass::getScriptClass()
{
    // Records belong to the registry: scripts never own one, so there is nothing to destroy.
    static qz::script::ScriptClass scriptClass(nullptr, "ObjectClass", nullptr, nullptr);
    return scriptClass;
}

} // namespace qz::engine::base::objectbase
