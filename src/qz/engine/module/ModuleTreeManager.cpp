#include "qz/engine/module/ModuleTreeManager.h"

#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/engine/module/ModuleRoot.h"
#include "qz/engine/state/IState.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"
#include "qz/string/DynamicString.h"

#include <lua.hpp>

namespace qz::engine::module {

using qz::engine::base::objectbase::ObjectManager;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::engine::base::treebase::IEditableObjectTreeNode;

ModuleTreeManager::ModuleTreeManager(ObjectManager* objectManager) : m_objectManager(objectManager) {}

ModuleTreeManager::~ModuleTreeManager() = default;

template <typename Find>
AbstractModuleTreeObject* ModuleTreeManager::search(qz::engine::state::IState* state, Find&& find) const
{
    // The first object found ends the search, module tree object or not.
    IEditableObjectTreeNode* found = m_objectManager != nullptr ? find(*m_objectManager) : nullptr;
    if (found == nullptr && state != nullptr && state->getObjectManager() != nullptr)
        found = find(*state->getObjectManager());
    for (std::uint32_t i = 0; found == nullptr && i < m_states.size(); ++i)
    {
        if (m_states[i] != nullptr && m_states[i]->getObjectManager() != nullptr)
            found = find(*m_states[i]->getObjectManager());
    }
    return dynamic_cast<AbstractModuleTreeObject*>(found);
}

AbstractModuleTreeObject* ModuleTreeManager::getModuleTreeObjectByUH(qz::engine::base::handle::UH uh,
                                                                     qz::engine::state::IState* state) const
{
    return search(state, [uh](const ObjectManager& manager) { return manager.getObjectByUH(uh); });
}

AbstractModuleTreeObject* ModuleTreeManager::findModuleTreeObjectByGUID(const qz::engine::base::GUID& guid,
                                                                        qz::engine::state::IState* state) const
{
    return search(state, [&guid](const ObjectManager& manager) { return manager.getObjectByGUID(guid); });
}

AbstractModuleTreeObject* ModuleTreeManager::findModuleTreeObjectByName(const qz::string::DynamicString& name,
                                                                        qz::engine::state::IState* state) const
{
    return search(state, [&name](const ObjectManager& manager) { return manager.findObjectByName(name); });
}

AbstractModule* ModuleTreeManager::findModuleByClass(const qz::engine::base::objectbase::ObjectClass* objectClass) const
{
    if (m_root == nullptr || objectClass == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i < m_root->getNumChildren(); ++i)
    {
        AbstractModule* module = m_root->getModule(i);
        if (module != nullptr && module->getObjectClass()->isOfClass(objectClass))
            return module;
    }
    return nullptr;
}

void ModuleTreeManager::addState(qz::engine::state::IState* state)
{
    m_states.pushBack(state);
}

bool ModuleTreeManager::removeState(qz::engine::state::IState* state)
{
    for (std::uint32_t i = 0; i < m_states.size(); ++i)
    {
        if (m_states[i] == state)
        {
            m_states.erase(m_states.begin() + i);
            return true;
        }
    }
    return false;
}

qz::script::ScriptClass& ModuleTreeManager::getScriptClass()
{
    // The application keeps the manager: scripts hold plain references, never collected.
    static qz::script::ScriptClass scriptClass(nullptr, "ModuleTreeManager", nullptr, nullptr);
    return scriptClass;
}

namespace {

ModuleTreeManager* toManager(lua_State* L, bool constOk)
{
    ModuleTreeManager* manager = nullptr;
    if (!qz::script::luaToObject(L, 1, constOk ? 0u : qz::script::BOUND_OBJECT_CONST, false, manager,
                                 ModuleTreeManager::getScriptClass()))
        return nullptr;
    return manager;
}

/// The three finders take the manager, the key and a state (or nil); states reach Lua as
/// nothing the manager can read yet, so the state argument is not searched.
template <typename ReadKey, typename Find>
int findFromLua(lua_State* L, ReadKey&& readKey, Find&& find)
{
    const int received = lua_gettop(L);
    if (received != 3)
        return qz::script::raiseArgumentCountError(L, 3, received);
    const ModuleTreeManager* manager = toManager(L, true);
    AbstractModuleTreeObject* found = nullptr;
    if (manager != nullptr)
    {
        if (!readKey(L))
            return qz::script::raiseArgumentTypeError(L, 1, 2);
        found = find(*manager);
    }
    AbstractEditableObjectTreeNode::pushNode(L, found);
    return 1;
}

int findByGUIDLua(lua_State* L)
{
    qz::engine::base::GUID* guid = nullptr;
    return findFromLua(
        L,
        [&guid](lua_State* state) {
            return qz::script::luaToObject(state, 2, 0u, false, guid,
                                           qz::script::getScriptClass<qz::engine::base::GUID>()) &&
                   guid != nullptr;
        },
        [&guid](const ModuleTreeManager& manager) { return manager.findModuleTreeObjectByGUID(*guid, nullptr); });
}

int getByUHLua(lua_State* L)
{
    qz::engine::base::handle::UH* uh = nullptr;
    return findFromLua(
        L,
        [&uh](lua_State* state) {
            return qz::script::luaToObject(state, 2, 0u, false, uh,
                                           qz::script::getScriptClass<qz::engine::base::handle::UH>()) &&
                   uh != nullptr;
        },
        [&uh](const ModuleTreeManager& manager) { return manager.getModuleTreeObjectByUH(*uh, nullptr); });
}

int findByNameLua(lua_State* L)
{
    qz::string::DynamicString name;
    return findFromLua(
        L, [&name](lua_State* state) { return qz::script::luaToDynamicString(state, 2, name); },
        [&name](const ModuleTreeManager& manager) { return manager.findModuleTreeObjectByName(name, nullptr); });
}

int getRootLua(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return qz::script::raiseArgumentCountError(L, 0, lua_gettop(L) - 1);
    const ModuleTreeManager* manager = toManager(L, true);
    if (manager == nullptr)
        return qz::script::raiseInvalidObjectError(L);
    AbstractEditableObjectTreeNode::pushNode(L, manager->getModuleTreeObjectRoot());
    return 1;
}

int getObjectManagerLua(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return qz::script::raiseArgumentCountError(L, 0, lua_gettop(L) - 1);
    const ModuleTreeManager* manager = toManager(L, false);
    if (manager == nullptr)
        return qz::script::raiseConstObjectError(L);
    if (manager->getObjectManager() == nullptr)
        lua_pushnil(L);
    else
        qz::script::getScriptClass<ObjectManager>().pushBoundObject(L, manager->getObjectManager(), 0);
    return 1;
}

} // namespace

void ModuleTreeManager::bindToLua(qz::script::LuaState* luaState)
{
    m_luaState = luaState;
    lua_State* L = luaState != nullptr ? luaState->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    qz::script::ScriptClass& scriptClass = getScriptClass();
    if (!scriptClass.isRegisteredIn(L))
    {
        scriptClass.registerToLua(L);
        qz::script::registerClassFunction(L, "findModuleTreeObjectByGUID", nullptr, 0, &findByGUIDLua, scriptClass);
        qz::script::registerClassFunction(L, "getModuleTreeObjectByUH", nullptr, 0, &getByUHLua, scriptClass);
        qz::script::registerClassFunction(L, "findModuleTreeObjectByName", nullptr, 0, &findByNameLua, scriptClass);
        qz::script::registerClassFunction(L, "getModuleTreeObjectRoot", nullptr, 0, &getRootLua, scriptClass);
        qz::script::registerClassFunction(L, "getObjectManager", nullptr, 0, &getObjectManagerLua, scriptClass);
    }
    scriptClass.pushBoundObject(L, this, 0);
    lua_setglobal(L, "moduleTreeManager");
}

} // namespace qz::engine::module
