// The script class "InstanceManager" and the publishing of a manager to a Lua state.

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/InstanceRoot.h"
#include "qz/engine/base/LuaComponentVector.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <memory>
#include <new>

namespace qz::engine::base {

namespace managerlua {

using treebase::AbstractEditableObjectTreeNode;
namespace script = qz::script;

/// What a script holds of a manager: reads as null once the manager is gone.
struct ManagerReference
{
    std::shared_ptr<InstanceManager* const> manager;
};

void destroyReference(void* object)
{
    delete static_cast<ManagerReference*>(object);
}

/// The manager in argument 1, or null when it is not a writable reference to a live one.
InstanceManager* managerAt(lua_State* L)
{
    return InstanceManager::fromLua(L, 1, false);
}

bool countIs(lua_State* L, int expected, int& error)
{
    if (lua_gettop(L) == expected)
        return true;
    error = script::raiseArgumentCountError(L, expected, lua_gettop(L));
    return false;
}

bool handleAt(lua_State* L, int index, handle::UH& out, int& error)
{
    const handle::UH* read = nullptr;
    if (script::luaToObject(L, index, 0u, false, read, script::getScriptClass<handle::UH>()) && read != nullptr)
    {
        out = *read;
        return true;
    }
    error = script::raiseArgumentTypeError(L, index, index);
    return false;
}

int pushInstance(lua_State* L, InstanceBase* instance)
{
    AbstractEditableObjectTreeNode::pushNode(L, instance);
    return 1;
}

/// Announces, runs the script's init function (protected: its error is reported and the
/// creation goes on) and the creation message; the object may be gone after the call.
void announceAndInitialize(lua_State* L, InstanceBase* object, int functionIndex)
{
    object->getNetSyncer()->prepareInstanceCreation();
    if (lua_isfunction(L, functionIndex))
    {
        lua_pushcfunction(L, &script::LuaState::luaErrorHandler);
        const int handler = lua_gettop(L);
        lua_pushvalue(L, functionIndex);
        AbstractEditableObjectTreeNode::pushNode(L, object);
        lua_pushvalue(L, functionIndex + 1);
        lua_pcall(L, 2, 0, handler);
        lua_settop(L, handler - 1);
    }
}

/// After the init function: the object only when it still exists (the function may have
/// deleted it).
InstanceBase* stillThere(InstanceManager* manager, handle::UH uh, InstanceBase* object)
{
    return manager->getInstanceByUH(uh) == object ? object : nullptr;
}

int createNewInstance(lua_State* L)
{
    int error = 0;
    handle::UH type;
    if (!countIs(L, 4, error) || !handleAt(L, 2, type, error))
        return error;
    InstanceManager* manager = managerAt(L);
    if (manager == nullptr)
        return 0;
    InstanceBase* object = manager->createNewInstanceOrComponent(nullptr, type);
    if (object == nullptr)
        return 0;
    manager->registerInstance(object);
    if (InstanceBase* root = manager->getContextInstanceRoot())
    {
        if (ComponentBase* component = ComponentBase::cast(root))
            root = component->getFinalOwner();
        if (root != nullptr)
            root->addChild(object);
    }
    const handle::UH uh = object->getUnifiedHandle();
    announceAndInitialize(L, object, 3);
    object = stillThere(manager, uh, object);
    if (object == nullptr)
        return 0;
    object->getNetSyncer()->syncInstanceCreation(object);
    object->start();
    return 0;
}

int createNewComponent(lua_State* L)
{
    int error = 0;
    handle::UH type;
    if (!countIs(L, 5, error) || !handleAt(L, 2, type, error))
        return error;
    InstanceBase* owner = nullptr;
    if (!script::luaToObject(L, 3, script::BOUND_OBJECT_CONST, false, owner, InstanceBase::getScriptClass()))
        return script::raiseArgumentTypeError(L, 3, 3);
    InstanceManager* manager = managerAt(L);
    if (manager == nullptr || owner == nullptr)
        return 0;
    constexpr std::uint32_t alive =
        InstanceBase::STATE_STARTED | InstanceBase::STATE_STARTING | InstanceBase::STATE_STOPPING;
    if ((owner->getStateFlags() & alive) == 0)
        owner->start();
    if ((owner->getStateFlags() & (InstanceBase::STATE_STARTED | InstanceBase::STATE_STARTING)) == 0)
        return 0;
    const handle::UH ownerUH = owner->getUnifiedHandle();
    InstanceBase* made = manager->createNewInstanceOrComponent(owner, type);
    ComponentBase* component = ComponentBase::cast(made);
    if (component == nullptr)
    {
        manager->deleteInstanceInstantlyWithoutSync(made);
        return 0;
    }
    manager->registerInstance(component);
    const handle::UH uh = component->getUnifiedHandle();
    announceAndInitialize(L, component, 4);
    InstanceBase* object = stillThere(manager, uh, component);
    if (object == nullptr)
        return 0;
    object->getNetSyncer()->syncInstanceCreation(object);
    owner = manager->getInstanceByUH(ownerUH);
    if (owner != nullptr && (owner->getStateFlags() & InstanceBase::STATE_STARTED) != 0)
        object->start();
    return 0;
}

int findInstanceByName(lua_State* L)
{
    int error = 0;
    if (!countIs(L, 2, error))
        return error;
    InstanceBase* found = nullptr;
    {
        qz::string::DynamicString name;
        if (!script::luaToDynamicString(L, 2, name))
        {
            name = qz::string::DynamicString();
            return script::raiseArgumentTypeError(L, 2, 2);
        }
        if (InstanceManager* manager = managerAt(L))
        {
            found = manager->findInstanceByName(name);
            if (found == nullptr)
                manager->composeNameLookupWarning(name);
        }
    }
    return pushInstance(L, found);
}

int findInstanceByGUID(lua_State* L)
{
    int error = 0;
    if (!countIs(L, 2, error))
        return error;
    const GUID* guid = nullptr;
    if (!script::luaToObject(L, 2, 0u, false, guid, script::getScriptClass<GUID>()) || guid == nullptr)
        return script::raiseArgumentTypeError(L, 2, 2);
    InstanceManager* manager = managerAt(L);
    return pushInstance(L, manager != nullptr ? manager->findInstanceByGUID(*guid) : nullptr);
}

template <bool Topmost>
int instanceRoot(lua_State* L)
{
    int error = 0;
    if (!countIs(L, 1, error))
        return error;
    InstanceManager* manager = managerAt(L);
    if (manager == nullptr)
        return pushInstance(L, nullptr);
    return pushInstance(L, Topmost ? manager->getTopmostInstanceRoot() : manager->getContextInstanceRoot());
}

int doesInstanceExist(lua_State* L)
{
    if (lua_gettop(L) != 2)
        return script::raiseArgumentCountError(L, 1, lua_gettop(L) - 1);
    handle::UH uh;
    const handle::UH* read = nullptr;
    if (!script::luaToObject(L, 2, 0u, false, read, script::getScriptClass<handle::UH>()) || read == nullptr)
        return script::raiseArgumentTypeError(L, 1, 2);
    uh = *read;
    InstanceManager* manager = InstanceManager::fromLua(L, 1, true);
    if (manager == nullptr)
        return script::raiseInvalidObjectError(L);
    lua_pushboolean(L, manager->doesInstanceExist(uh) ? 1 : 0);
    return 1;
}

int getInstanceByUH(lua_State* L)
{
    int error = 0;
    handle::UH uh;
    if (!countIs(L, 2, error) || !handleAt(L, 2, uh, error))
        return error;
    InstanceManager* manager = managerAt(L);
    return pushInstance(L, manager != nullptr ? manager->getInstanceByUH(uh) : nullptr);
}

int getObjectManager(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return script::raiseArgumentCountError(L, 0, lua_gettop(L) - 1);
    InstanceManager* manager = managerAt(L);
    if (manager == nullptr)
        return script::raiseConstObjectError(L);
    script::getScriptClass<objectbase::ObjectManager>().pushBoundObject(L, manager->getObjectManager(), 0u);
    return 1;
}

template <void (InstanceManager::*Queue)(handle::UH)>
int queueDeletion(lua_State* L)
{
    int error = 0;
    handle::UH uh;
    if (!countIs(L, 2, error) || !handleAt(L, 2, uh, error))
        return error;
    if (InstanceManager* manager = managerAt(L))
        (manager->*Queue)(uh);
    return 0;
}

template <void (InstanceManager::*Delete)(InstanceBase*)>
int deleteNow(lua_State* L)
{
    int error = 0;
    handle::UH uh;
    if (!countIs(L, 2, error) || !handleAt(L, 2, uh, error))
        return error;
    if (InstanceManager* manager = managerAt(L))
        (manager->*Delete)(manager->getInstanceByUH(uh));
    return 0;
}

} // namespace managerlua

qz::script::ScriptClass& InstanceManager::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "InstanceManager", nullptr, &managerlua::destroyReference);
    return scriptClass;
}

void InstanceManager::pushToLua(lua_State* L, InstanceManager* manager)
{
    if (manager == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    script::pushAdoptedObject(L, new (std::nothrow) managerlua::ManagerReference{manager->m_self}, getScriptClass());
}

InstanceManager* InstanceManager::fromLua(lua_State* L, int index, bool constOk)
{
    managerlua::ManagerReference* reference = nullptr;
    if (!script::luaToObject(L, index, constOk ? 0u : script::BOUND_OBJECT_CONST, false, reference, getScriptClass()) ||
        reference == nullptr || reference->manager == nullptr)
        return nullptr;
    return *reference->manager;
}

void InstanceManager::registerToLua(InstanceManager* manager, lua_State* L, const char* globalName)
{
    if (L == nullptr)
        return;
    if (!script::hasLuaGlobal(L, "InstanceManager"))
    {
        script::ScriptClass& scriptClass = getScriptClass();
        scriptClass.registerToLua(L);
        const auto bind = [&](const char* name, script::LuaCFunction function) {
            script::registerClassFunction(L, name, nullptr, 0, function, scriptClass);
        };
        bind("createNewInstance", &managerlua::createNewInstance);
        bind("createNewComponent", &managerlua::createNewComponent);
        bind("createNewComponentInstantly", &managerlua::createNewComponent);
        bind("findInstanceByName", &managerlua::findInstanceByName);
        bind("findInstanceByGUID", &managerlua::findInstanceByGUID);
        bind("getTopmostInstanceRoot", &managerlua::instanceRoot<true>);
        bind("getContextInstanceRoot", &managerlua::instanceRoot<false>);
        bind("doesInstanceExist", &managerlua::doesInstanceExist);
        bind("getInstanceByUH", &managerlua::getInstanceByUH);
        bind("getObjectManager", &managerlua::getObjectManager);
        bind("deleteInstance", &managerlua::queueDeletion<&InstanceManager::deleteInstance>);
        bind("deleteInstanceInstantly", &managerlua::deleteNow<&InstanceManager::deleteInstanceInstantly>);
        bind("deleteInstanceWithoutSync", &managerlua::queueDeletion<&InstanceManager::deleteInstanceWithoutSync>);
        bind("deleteInstanceInstantlyWithoutSync", &managerlua::deleteNow<&InstanceManager::deleteInstanceInstantlyWithoutSync>);
    }
    pushToLua(L, manager);
    lua_setglobal(L, globalName);
    script::registerObjectManagerToLua(L);
    script::LuaContainer::registerToLua(L);
    LuaComponentVectorIterator::registerToLua(L);
    LuaInstanceVectorIterator::registerToLua(L);
}

} // namespace qz::engine::base
