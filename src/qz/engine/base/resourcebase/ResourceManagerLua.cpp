// The "ResourceManager" script class and the "resourceManager" global. Member functions
// read self as a bound manager and count arguments without it; plain functions take self
// as an ordinary first argument (counted) and answer nil when it is not a writable manager.

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/DummyResourceHolder.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"

#include <lua.hpp>

namespace qz::engine::base::resourcebase {

namespace {

using qz::script::BOUND_OBJECT_CONST;
using Node = treebase::AbstractEditableObjectTreeNode;

/// The manager bound at index 1, or null (also for a const one unless constOk).
ResourceManager* managerAt(lua_State* L, bool constOk)
{
    ResourceManager* manager = nullptr;
    if (!qz::script::luaToObject(L, 1, constOk ? 0u : BOUND_OBJECT_CONST, false, manager,
                                 ResourceManager::getScriptClass()))
        return nullptr;
    return manager;
}

/// Member form: the count excludes self.
bool checkMemberCount(lua_State* L, int expected)
{
    const int received = lua_gettop(L) - 1;
    if (received != expected)
        qz::script::raiseArgumentCountError(L, expected, received);
    return true;
}

/// Member form: the self of a function that ran its argument checks.
ResourceManager& memberSelf(lua_State* L, bool constOk)
{
    ResourceManager* manager = managerAt(L, constOk);
    if (manager == nullptr)
    {
        if (!constOk && managerAt(L, true) != nullptr)
            qz::script::raiseConstObjectError(L);
        qz::script::raiseInvalidObjectError(L);
    }
    return *manager;
}

/// Plain form: the count includes self.
void checkPlainCount(lua_State* L, int expectedWithSelf)
{
    const int received = lua_gettop(L);
    if (received != expectedWithSelf)
        qz::script::raiseArgumentCountError(L, expectedWithSelf, received);
}

const handle::UH& readUH(lua_State* L, int index, int argumentNumber)
{
    const handle::UH* uh = qz::script::readValueObject<const handle::UH>(L, index);
    if (uh == nullptr)
        qz::script::raiseArgumentTypeError(L, argumentNumber, index);
    return *uh;
}

const GUID& readGUID(lua_State* L, int index, int argumentNumber)
{
    const GUID* guid = qz::script::readValueObject<const GUID>(L, index);
    if (guid == nullptr)
        qz::script::raiseArgumentTypeError(L, argumentNumber, index);
    return *guid;
}

/// A string argument only: numbers are refused.
const char* readStrictText(lua_State* L, int index, int argumentNumber)
{
    if (lua_type(L, index) != LUA_TSTRING)
        qz::script::raiseArgumentTypeError(L, argumentNumber, index);
    return lua_tostring(L, index);
}

/// A string or a number (which Lua converts).
const char* readText(lua_State* L, int index, int argumentNumber)
{
    const char* text = nullptr;
    if (!qz::script::luaToText(L, index, text))
        qz::script::raiseArgumentTypeError(L, argumentNumber, index);
    return text;
}

bool readFlag(lua_State* L, int index, int argumentNumber)
{
    bool flag = false;
    if (!qz::script::luaToBool(L, index, flag))
        qz::script::raiseArgumentTypeError(L, argumentNumber, index);
    return flag;
}

int findResourceByNameLua(lua_State* L)
{
    checkPlainCount(L, 2);
    const char* name = readStrictText(L, 2, 2);
    ResourceManager* manager = managerAt(L, false);
    Node::pushNode(L, manager != nullptr ? manager->findResourceByName(qz::string::DynamicString(name)) : nullptr);
    return 1;
}

int findResourceUHLua(lua_State* L)
{
    checkMemberCount(L, 1);
    const char* name = readStrictText(L, 2, 1);
    const ResourceManager& manager = memberSelf(L, true);
    qz::script::pushUHCopy(L, manager.findResourceUH(qz::string::DynamicString(name)));
    return 1;
}

int findResourceByGUIDLua(lua_State* L)
{
    checkPlainCount(L, 2);
    const GUID& guid = readGUID(L, 2, 2);
    ResourceManager* manager = managerAt(L, false);
    Node::pushNode(L, manager != nullptr ? manager->findResourceByGUID(guid) : nullptr);
    return 1;
}

int getResourceByUHLua(lua_State* L)
{
    checkPlainCount(L, 2);
    const handle::UH uh = readUH(L, 2, 2);
    ResourceManager* manager = managerAt(L, false);
    Node::pushNode(L, manager != nullptr ? manager->getResourceByUH(uh) : nullptr);
    return 1;
}

int isResourceLua(lua_State* L)
{
    checkMemberCount(L, 1);
    const handle::UH uh = readUH(L, 2, 1);
    memberSelf(L, true);
    qz::script::pushValue(L, ResourceManager::isResource(uh));
    return 1;
}

int manuallyAddFileLua(lua_State* L)
{
    checkMemberCount(L, 1);
    const char* fileName = readStrictText(L, 2, 1);
    ResourceManager& manager = memberSelf(L, false);
    // The node's own userdata: scripts holding it see the resource go when it is deleted.
    Node::pushNode(L, manager.manuallyAddFile(qz::string::DynamicString(fileName)));
    return 1;
}

int getResourceRootLua(lua_State* L)
{
    checkPlainCount(L, 1);
    ResourceManager* manager = managerAt(L, false);
    Node::pushNode(L, manager != nullptr ? manager->getRoot() : nullptr);
    return 1;
}

int replaceResourceLua(lua_State* L)
{
    checkMemberCount(L, 2);
    readGUID(L, 2, 1);
    readGUID(L, 3, 2);
    memberSelf(L, false);
    return 0;
}

int validateResourceRenameLua(lua_State* L)
{
    checkMemberCount(L, 2);
    const char* oldName = readText(L, 2, 1);
    const char* newName = readStrictText(L, 3, 2);
    const ResourceManager& manager = memberSelf(L, false);
    qz::script::pushValue(L, manager.validateResourceRename(oldName, newName));
    return 1;
}

int renameResourcesLua(lua_State* L)
{
    checkMemberCount(L, 1);
    memberSelf(L, false);
    lua_pushnil(L);
    return 1;
}

int getResourceClassByFilenameLua(lua_State* L)
{
    checkMemberCount(L, 1);
    const char* fileName = readText(L, 2, 1);
    const ResourceManager& manager = memberSelf(L, true);
    objectbase::pushValue(L, objectbase::ClassIdValue{manager.getResourceClassByFilename(fileName)});
    return 1;
}

template <void (ResourceManager::*Store)(const GUID&, const qz::string::DynamicString&)>
int setLastKnownLua(lua_State* L)
{
    checkMemberCount(L, 2);
    const GUID& guid = readGUID(L, 2, 1);
    const char* text = readStrictText(L, 3, 2);
    ResourceManager& manager = memberSelf(L, false);
    (manager.*Store)(guid, qz::string::DynamicString(text));
    return 0;
}

int getResourceSaveListLua(lua_State* L)
{
    checkMemberCount(L, 1);
    readFlag(L, 2, 1);
    memberSelf(L, false);
    lua_pushstring(L, "");
    return 1;
}

int saveAllResourcesLua(lua_State* L)
{
    checkMemberCount(L, 0);
    memberSelf(L, false).saveAllResources();
    return 0;
}

int saveResourcesLua(lua_State* L)
{
    checkMemberCount(L, 2);
    const bool writeBinary = readFlag(L, 2, 1);
    ResourceManager& manager = memberSelf(L, false);
    // The table's values that are GUIDs, in its traversal order.
    qz::container::Vector<GUID> guids;
    if (lua_type(L, 3) == LUA_TTABLE)
    {
        lua_pushnil(L);
        while (lua_next(L, 3) != 0)
        {
            if (const GUID* guid = qz::script::readValueObject<const GUID>(L, -1))
                guids.pushBack(*guid);
            lua_pop(L, 1);
        }
    }
    qz::script::pushValue(L, manager.saveResources(writeBinary, guids));
    return 1;
}

int getDummyResourceByUHLua(lua_State* L)
{
    checkMemberCount(L, 1);
    const handle::UH uh = readUH(L, 2, 1);
    const ResourceManager& manager = memberSelf(L, false);
    Node::pushNode(L, manager.getDummyResourceByUH(uh));
    return 1;
}

int getObjectManagerLua(lua_State* L)
{
    checkMemberCount(L, 0);
    const ResourceManager& manager = memberSelf(L, false);
    qz::script::getScriptClass<objectbase::ObjectManager>().pushBoundObject(L, manager.getObjectManager(), 0);
    return 1;
}

void destroyManager(void* object)
{
    delete static_cast<ResourceManager*>(object);
}

} // namespace

qz::script::ScriptClass& ResourceManager::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "ResourceManager", nullptr, &destroyManager);
    return scriptClass;
}

void ResourceManager::registerToLua(qz::script::LuaState* state)
{
    m_luaState = state;
    lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    qz::script::ScriptClass& scriptClass = getScriptClass();
    scriptClass.registerToLua(L);
    qz::script::registerObjectManagerToLua(L);
    struct Binding
    {
        const char* name;
        qz::script::LuaCFunction function;
    };
    static const Binding bindings[] = {
        {"findResourceByName", &findResourceByNameLua},
        {"findResourceUH", &findResourceUHLua},
        {"findResourceByGUID", &findResourceByGUIDLua},
        {"getResourceByUH", &getResourceByUHLua},
        {"isResource", &isResourceLua},
        {"manuallyAddFile", &manuallyAddFileLua},
        {"getResourceRoot", &getResourceRootLua},
        {"replaceResource", &replaceResourceLua},
        {"validateResourceRename", &validateResourceRenameLua},
        {"renameResources", &renameResourcesLua},
        {"getResourceClassByFilename", &getResourceClassByFilenameLua},
        {"setLastKnownNameForGUID", &setLastKnownLua<&ResourceManager::setLastKnownNameForGUID>},
        {"setLastKnownFilenameForGUID", &setLastKnownLua<&ResourceManager::setLastKnownFilenameForGUID>},
        {"getResourceSaveList", &getResourceSaveListLua},
        {"saveAllResources", &saveAllResourcesLua},
        {"saveResources", &saveResourcesLua},
        {"getDummyResourceByUH", &getDummyResourceByUHLua},
        {"getObjectManager", &getObjectManagerLua},
    };
    for (const Binding& binding : bindings)
        qz::script::registerClassFunction(L, binding.name, nullptr, 0, binding.function, scriptClass);
    scriptClass.pushBoundObject(L, this, 0);
    lua_setglobal(L, "resourceManager");
}

} // namespace qz::engine::base::resourcebase
