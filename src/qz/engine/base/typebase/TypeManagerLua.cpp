// Type scripts and the script class "TypeManager".

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <new>

namespace qz::engine::base::typebase {

namespace typemanagerlua {

namespace script = qz::script;
using qz::string::DynamicString;
using treebase::AbstractEditableObjectTreeNode;

struct ManagerReference
{
    std::shared_ptr<TypeManager* const> manager;
};

void destroyReference(void* object)
{
    delete static_cast<ManagerReference*>(object);
}

int pushType(lua_State* L, TypeBase* type)
{
    AbstractEditableObjectTreeNode::pushNode(L, type);
    return 1;
}

/// The functions called with the manager as a plain first value: the counts and argument
/// numbers include it. A value that is no live manager makes the function answer nothing.
struct KindA
{
    lua_State* L;
    int error = 0;
    TypeManager* manager = nullptr;

    KindA(lua_State* state, int arguments) : L(state)
    {
        if (lua_gettop(L) != arguments + 1)
            error = script::raiseArgumentCountError(L, arguments + 1, lua_gettop(L));
        else
            manager = TypeManager::fromLua(L, 1, true);
    }
    bool ok() const { return error == 0; }
};

/// The functions called on a bound manager: the counts and argument numbers leave it out;
/// the changing ones refuse a constant manager.
struct KindB
{
    lua_State* L;
    int error = 0;
    TypeManager* manager = nullptr;

    KindB(lua_State* state, int arguments, bool changes) : L(state)
    {
        if (lua_gettop(L) != arguments + 1)
        {
            error = script::raiseArgumentCountError(L, arguments, lua_gettop(L) - 1);
            return;
        }
        manager = TypeManager::fromLua(L, 1, !changes);
        if (manager == nullptr)
            error = changes ? script::raiseConstObjectError(L) : script::raiseInvalidObjectError(L);
    }
    bool ok() const { return error == 0; }
};

bool nameAt(lua_State* L, int index, int number, DynamicString& out, int& error)
{
    if (script::luaToDynamicString(L, index, out))
        return true;
    error = script::raiseArgumentTypeError(L, number, index);
    return false;
}

template <typename T>
bool valueAt(lua_State* L, int index, int number, T& out, script::ScriptClass& scriptClass, int& error)
{
    const T* read = nullptr;
    if (script::luaToObject(L, index, 0u, false, read, scriptClass) && read != nullptr)
    {
        out = *read;
        return true;
    }
    error = script::raiseArgumentTypeError(L, number, index);
    return false;
}

bool handleAt(lua_State* L, int index, int number, handle::UH& out, int& error)
{
    return valueAt(L, index, number, out, script::getScriptClass<handle::UH>(), error);
}

bool guidAt(lua_State* L, int index, int number, GUID& out, int& error)
{
    return valueAt(L, index, number, out, script::getScriptClass<GUID>(), error);
}

bool classIdAt(lua_State* L, int index, int number, std::uint32_t& out, int& error)
{
    objectbase::ClassIdValue value{};
    if (!valueAt(L, index, number, value, objectbase::getClassIdScriptClass(), error))
        return false;
    out = value.value;
    return true;
}

/// A writable bound type, or nil (null).
bool typeAt(lua_State* L, int index, int number, TypeBase*& out, int& error)
{
    out = nullptr;
    if (lua_isnil(L, index))
        return true;
    AbstractEditableObjectTreeNode* node = AbstractEditableObjectTreeNode::toNode(L, index, false);
    out = TypeBase::cast(node);
    if (out != nullptr)
        return true;
    error = script::raiseArgumentTypeError(L, number, index);
    return false;
}

/// Walks a table's values, reading each GUID; nothing is kept.
void readGUIDTable(lua_State* L, int index)
{
    if (!lua_istable(L, index))
        return;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        const GUID* guid = nullptr;
        script::luaToObject(L, -1, 0u, true, guid, script::getScriptClass<GUID>());
        lua_pop(L, 1);
    }
}

int inheritNewType(lua_State* L)
{
    KindA call(L, 2);
    DynamicString name;
    DynamicString parent;
    if (!call.ok() || !nameAt(L, 2, 2, name, call.error) || !nameAt(L, 3, 3, parent, call.error))
        return call.error;
    return pushType(L, call.manager != nullptr ? call.manager->inheritNewType(name, parent, false) : nullptr);
}

int inheritNewTypeByGUID(lua_State* L)
{
    KindA call(L, 2);
    DynamicString name;
    GUID parentGUID;
    if (!call.ok() || !nameAt(L, 2, 2, name, call.error) || !guidAt(L, 3, 3, parentGUID, call.error))
        return call.error;
    if (call.manager == nullptr)
        return pushType(L, nullptr);
    TypeBase* parent = TypeBase::cast(call.manager->getObjectManager()->getObjectByGUID(parentGUID));
    if (parent == nullptr)
        return pushType(L, nullptr);
    return pushType(L, call.manager->inheritNewType(name, parent, false));
}

int copyType(lua_State* L)
{
    // The copy is made from the source's script text, which nothing here produces.
    KindA call(L, 2);
    DynamicString name;
    DynamicString source;
    if (!call.ok() || !nameAt(L, 2, 2, name, call.error) || !nameAt(L, 3, 3, source, call.error))
        return call.error;
    lua_pushnil(L);
    return 1;
}

int findTypeByName(lua_State* L)
{
    KindA call(L, 1);
    DynamicString name;
    if (!call.ok() || !nameAt(L, 2, 2, name, call.error))
        return call.error;
    return pushType(L, call.manager != nullptr ? call.manager->findTypeByName(name) : nullptr);
}

int findTypeByGUID(lua_State* L)
{
    KindA call(L, 1);
    GUID guid;
    if (!call.ok() || !guidAt(L, 2, 2, guid, call.error))
        return call.error;
    return pushType(L, call.manager != nullptr ? call.manager->findTypeByGUID(guid) : nullptr);
}

int getStaticDefaultType(lua_State* L)
{
    KindB call(L, 1, false);
    std::uint32_t classId = 0;
    if (!call.ok() || !classIdAt(L, 2, 1, classId, call.error))
        return call.error;
    return pushType(L, call.manager->getStaticDefaultType(classId));
}

int getTypeByUH(lua_State* L)
{
    KindA call(L, 1);
    handle::UH uh;
    if (!call.ok() || !handleAt(L, 2, 2, uh, call.error))
        return call.error;
    return pushType(L, call.manager != nullptr ? call.manager->getTypeByUH(uh) : nullptr);
}

int getTypeRoot(lua_State* L)
{
    KindA call(L, 0);
    if (!call.ok())
        return call.error;
    return pushType(L, call.manager != nullptr ? call.manager->getTypeRoot() : nullptr);
}

int isType(lua_State* L)
{
    KindB call(L, 1, false);
    handle::UH uh;
    if (!call.ok() || !handleAt(L, 2, 1, uh, call.error))
        return call.error;
    lua_pushboolean(L, TypeManager::isType(uh) ? 1 : 0);
    return 1;
}

int setTypeScript(lua_State* L)
{
    KindB call(L, 2, true);
    TypeBase* type = nullptr;
    DynamicString name;
    if (!call.ok() || !typeAt(L, 2, 1, type, call.error) || !nameAt(L, 3, 2, name, call.error))
        return call.error;
    if (type != nullptr)
        call.manager->setTypeScript(type, name);
    return 0;
}

int determineTypeScript(lua_State* L)
{
    KindB call(L, 2, true);
    TypeBase* first = nullptr;
    TypeBase* second = nullptr;
    if (!call.ok() || !typeAt(L, 2, 1, first, call.error) || !typeAt(L, 3, 2, second, call.error))
        return call.error;
    call.manager->determineTypeScript(first, second);
    return 0;
}

int modifyStaticType(lua_State* L)
{
    KindA call(L, 1);
    DynamicString name;
    if (!call.ok() || !nameAt(L, 2, 2, name, call.error))
        return call.error;
    return pushType(L, call.manager != nullptr ? call.manager->modifyStaticType(name) : nullptr);
}

int loadTypeScript(lua_State* L)
{
    KindA call(L, 1);
    DynamicString name;
    if (!call.ok() || !nameAt(L, 2, 2, name, call.error))
        return call.error;
    if (call.manager != nullptr)
        call.manager->loadTypeScript(L, name);
    return 0;
}

int deleteType(lua_State* L)
{
    KindB call(L, 1, true);
    TypeBase* type = nullptr;
    if (!call.ok() || !typeAt(L, 2, 1, type, call.error))
        return call.error;
    // The root holds the whole tree; it is not the scripts' to delete.
    if (type != nullptr && type != call.manager->getTypeRoot())
        call.manager->deleteType(type);
    return 0;
}

int deleteTypeAndScript(lua_State* L)
{
    KindB call(L, 1, true);
    handle::UH uh;
    if (!call.ok() || !handleAt(L, 2, 1, uh, call.error))
        return call.error;
    TypeRoot* root = call.manager->getTypeRoot();
    if (root == nullptr || uh != root->getUnifiedHandle())
        call.manager->deleteTypeAndScript(uh);
    return 0;
}

int getTypeSaveList(lua_State* L)
{
    KindB call(L, 1, true);
    if (!call.ok())
        return call.error;
    lua_pushstring(L, "");
    return 1;
}

int saveTypeScripts(lua_State* L)
{
    KindA call(L, 2);
    if (!call.ok())
        return call.error;
    readGUIDTable(L, 3);
    lua_pushboolean(L, 1);
    return 1;
}

int setLastKnownNameForGUID(lua_State* L)
{
    KindB call(L, 2, true);
    GUID guid;
    DynamicString name;
    if (!call.ok() || !guidAt(L, 2, 1, guid, call.error) || !nameAt(L, 3, 2, name, call.error))
        return call.error;
    return 0;
}

int replaceMissingTypes(lua_State* L)
{
    KindB call(L, 1, true);
    if (!call.ok())
        return call.error;
    readGUIDTable(L, 2);
    return 0;
}

int getNumMissingTypesWithInstances(lua_State* L)
{
    KindB call(L, 0, false);
    if (!call.ok())
        return call.error;
    lua_pushinteger(L, 0);
    return 1;
}

int getTypeComponentDependencyChecking(lua_State* L)
{
    KindB call(L, 0, false);
    if (!call.ok())
        return call.error;
    lua_pushboolean(L, call.manager->getTypeComponentDependencyChecking() ? 1 : 0);
    return 1;
}

int setTypeComponentDependencyChecking(lua_State* L)
{
    KindB call(L, 1, true);
    if (!call.ok())
        return call.error;
    call.manager->setTypeComponentDependencyChecking(lua_toboolean(L, 2) != 0);
    return 0;
}

int findDebugVisualizerType(lua_State* L)
{
    KindB call(L, 1, false);
    std::uint32_t classId = 0;
    if (!call.ok() || !classIdAt(L, 2, 1, classId, call.error))
        return call.error;
    script::pushAdoptedObject(L, new (std::nothrow) handle::UH(call.manager->findDebugVisualizerType(classId)));
    return 1;
}

int getDummyTypeByUH(lua_State* L)
{
    KindB call(L, 1, true);
    handle::UH uh;
    if (!call.ok() || !handleAt(L, 2, 1, uh, call.error))
        return call.error;
    return pushType(L, call.manager->getDummyTypeByUH(uh));
}

int addDeletedType(lua_State* L)
{
    KindB call(L, 1, true);
    GUID guid;
    if (!call.ok() || !guidAt(L, 2, 1, guid, call.error))
        return call.error;
    call.manager->addDeletedType(guid);
    return 0;
}

/// The changing functions that take a given number of arguments and change nothing.
template <int Arguments>
int changesNothing(lua_State* L)
{
    KindB call(L, Arguments, true);
    return call.error;
}

int getNumExclusiveComponentTypes(lua_State* L)
{
    KindB call(L, 1, true);
    TypeBase* type = nullptr;
    if (!call.ok() || !typeAt(L, 2, 1, type, call.error))
        return call.error;
    lua_pushinteger(L, 0);
    return 1;
}

template <int Arguments>
int takesTypeChangesNothing(lua_State* L)
{
    KindB call(L, Arguments, true);
    TypeBase* type = nullptr;
    if (!call.ok() || !typeAt(L, 2, 1, type, call.error))
        return call.error;
    return 0;
}

int getObjectManager(lua_State* L)
{
    KindB call(L, 0, true);
    if (!call.ok())
        return call.error;
    script::getScriptClass<objectbase::ObjectManager>().pushBoundObject(L, call.manager->getObjectManager(), 0u);
    return 1;
}

} // namespace typemanagerlua

void TypeManager::loadTypeScript(lua_State* L, const qz::string::DynamicString& name)
{
    if (hasTypeScriptFailed(name))
        return;
    // Only through the engine state the call belongs to: its file source, path checks and
    // sandbox apply to the script.
    qz::script::LuaState* state = L != nullptr ? qz::script::LuaState::findLuaState(L) : nullptr;
    if (state == nullptr || m_typeScriptStack.size() > MAX_TYPE_SCRIPT_DEPTH)
    {
        m_failedTypeScripts[name.getChars()] = false;
        return;
    }
    pushTypeScript(name);
    const bool ran = state->doFile(name.getChars());
    popTypeScript();
    if (!ran)
        m_failedTypeScripts[name.getChars()] = false;
}

void TypeManager::setTypeScript(TypeBase* type, const qz::string::DynamicString& name)
{
    if (type == nullptr)
        return;
    type->setTypeScript(name);
    qz::container::Vector<DeletedTypeRecord> kept;
    for (const DeletedTypeRecord& record : m_deletedTypeRecords)
    {
        if (!(record.typeScript == name))
            kept.pushBack(record);
    }
    m_deletedTypeRecords = kept;
}

bool TypeManager::hasTypeScriptFailed(const qz::string::DynamicString& name) const
{
    return m_failedTypeScripts.count(name.getChars()) != 0;
}

qz::script::ScriptClass& TypeManager::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "TypeManager", nullptr, &typemanagerlua::destroyReference);
    return scriptClass;
}

void TypeManager::pushToLua(lua_State* L, TypeManager* manager, bool constant)
{
    if (manager == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    getScriptClass().pushBoundObject(L, new (std::nothrow) typemanagerlua::ManagerReference{manager->m_self},
                                     qz::script::BOUND_OBJECT_ADOPTED |
                                         (constant ? qz::script::BOUND_OBJECT_CONST : 0u));
}

TypeManager* TypeManager::fromLua(lua_State* L, int index, bool constOk)
{
    typemanagerlua::ManagerReference* reference = nullptr;
    if (!qz::script::luaToObject(L, index, constOk ? 0u : qz::script::BOUND_OBJECT_CONST, false, reference,
                                 getScriptClass()) ||
        reference == nullptr || reference->manager == nullptr)
        return nullptr;
    return *reference->manager;
}

void TypeManager::registerToLua(lua_State* L)
{
    if (L == nullptr)
        return;
    namespace lua = typemanagerlua;
    if (!qz::script::hasLuaGlobal(L, "TypeManager"))
    {
        qz::script::ScriptClass& scriptClass = getScriptClass();
        scriptClass.registerToLua(L);
        const auto bind = [&](const char* name, qz::script::LuaCFunction function) {
            qz::script::registerClassFunction(L, name, nullptr, 0, function, scriptClass);
        };
        bind("inheritNewType", &lua::inheritNewType);
        bind("inheritNewTypeByGUID", &lua::inheritNewTypeByGUID);
        bind("copyType", &lua::copyType);
        bind("findTypeByName", &lua::findTypeByName);
        bind("findTypeByGUID", &lua::findTypeByGUID);
        bind("getStaticDefaultType", &lua::getStaticDefaultType);
        bind("getTypeByUH", &lua::getTypeByUH);
        bind("getTypeRoot", &lua::getTypeRoot);
        bind("isType", &lua::isType);
        bind("setTypeScript", &lua::setTypeScript);
        bind("determineTypeScript", &lua::determineTypeScript);
        bind("modifyStaticType", &lua::modifyStaticType);
        bind("loadTypeScript", &lua::loadTypeScript);
        bind("deleteType", &lua::deleteType);
        bind("deleteTypeAndScript", &lua::deleteTypeAndScript);
        bind("getTypeSaveList", &lua::getTypeSaveList);
        bind("saveTypeScripts", &lua::saveTypeScripts);
        bind("setLastKnownNameForGUID", &lua::setLastKnownNameForGUID);
        bind("replaceMissingTypes", &lua::replaceMissingTypes);
        bind("getNumMissingTypesWithInstances", &lua::getNumMissingTypesWithInstances);
        bind("getTypeComponentDependencyChecking", &lua::getTypeComponentDependencyChecking);
        bind("setTypeComponentDependencyChecking", &lua::setTypeComponentDependencyChecking);
        bind("findDebugVisualizerType", &lua::findDebugVisualizerType);
        bind("getDummyTypeByUH", &lua::getDummyTypeByUH);
        bind("addDeletedType", &lua::addDeletedType);
        bind("testAllTypeComponentDepencies", &lua::changesNothing<0>);
        bind("getNumExclusiveComponentTypes", &lua::getNumExclusiveComponentTypes);
        bind("deleteExclusiveComponentTypes", &lua::takesTypeChangesNothing<1>);
        bind("deleteExclusiveComponentTypesCallback", &lua::takesTypeChangesNothing<2>);
        bind("cleanTypes", &lua::changesNothing<0>);
        bind("getObjectManager", &lua::getObjectManager);
    }
    pushToLua(L, this, false);
    lua_setglobal(L, "typeManager");
    pushToLua(L, this, false);
    lua_setglobal(L, "gameTypeManager");
    qz::script::registerObjectManagerToLua(L);
    TypeBase::registerLuaFunctions(L);
}

void TypeManager::unregisterFromLua(lua_State* L)
{
    if (L == nullptr)
        return;
    lua_pushnil(L);
    lua_setglobal(L, "gameTypeManager");
}

} // namespace qz::engine::base::typebase
