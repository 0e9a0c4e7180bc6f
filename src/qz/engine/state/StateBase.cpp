#include "qz/engine/state/StateBase.h"

#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/InstanceRoot.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/state/AbstractCharacterSelectionManager.h"
#include "qz/engine/state/AbstractDifficultyManager.h"
#include "qz/engine/state/AbstractSpawnManager.h"
#include "qz/engine/state/StateRepresentantObject.h"
#include "qz/engine/state/scene/SceneBase.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

namespace qz::engine::state {

using qz::engine::base::InstanceBase;

StateBase::StateBase(qz::engine::base::EnvHolderBase* environment) : m_environment(environment) {}

StateBase::~StateBase() = default;

void StateBase::finishLoading()
{
    if (m_instanceRoot == nullptr)
        return;
    // A scene's load step may change the root's children: index afresh each time.
    for (std::int32_t i = 0; i < m_instanceRoot->getNumChildren(); ++i)
    {
        InstanceBase* child = m_instanceRoot->getChild(i);
        if (child != nullptr && child->isOfClass(scene::SceneBase::getStaticObjectClass()))
            static_cast<scene::SceneBase*>(child)->finishLoading();
    }
}

void StateBase::update(float seconds)
{
    if (m_gameInputDelay > 0.0f)
    {
        m_gameInputDelay -= seconds;
        if (m_gameInputDelay <= 0.0f)
        {
            m_gameInputDelay = NO_DELAY;
            applyGameInputEnabled(true);
        }
    }
    updateSignal.emit(seconds);
}

void StateBase::setGameInputEnabled(bool enabled)
{
    if (enabled)
    {
        m_gameInputDelay = GAME_INPUT_DELAY;
        return;
    }
    m_gameInputDelay = NO_DELAY;
    applyGameInputEnabled(false);
}

void StateBase::applyGameInputEnabled(bool enabled)
{
    m_gameInputDelay = NO_DELAY;
    if (m_gameInputEnabled == enabled)
        return;
    m_gameInputEnabled = enabled;
    gameInputEnabledSignal.emit(enabled);
}

qz::script::ScriptClass& StateBase::getScriptClass() const
{
    static qz::script::ScriptClass scriptClass(nullptr, "StateBase", &IState::getScriptClass(), nullptr);
    return scriptClass;
}

void StateBase::start()
{
    if (m_representant != nullptr)
        m_representant->start();
    if (m_instanceRoot != nullptr)
        m_instanceRoot->start();
}

InstanceBase* StateBase::findManager(const qz::engine::base::objectbase::ObjectClass* objectClass) const
{
    if (m_instanceRoot == nullptr)
        return nullptr;
    return m_instanceRoot->findChildByClass(objectClass);
}

AbstractManagerInstance* StateBase::createManager(const qz::engine::base::objectbase::ObjectClass* objectClass,
                                                  const qz::string::DynamicString& name)
{
    qz::engine::base::InstanceManager* instances = getInstanceManager();
    qz::engine::base::typebase::TypeManager* types = getTypeManager();
    if (m_instanceRoot == nullptr || instances == nullptr || types == nullptr || findManager(objectClass) != nullptr)
        return nullptr;
    qz::engine::base::typebase::TypeBase* type = types->getStaticDefaultType(objectClass->getClassId());
    if (type == nullptr)
        return nullptr;
    InstanceBase* object = instances->createNewInstanceOrComponent(nullptr, type->getUnifiedHandle());
    if (object == nullptr)
        return nullptr;
    if (!object->isOfClass(AbstractManagerInstance::getStaticObjectClass()))
    {
        instances->deleteInstanceInstantlyWithoutSync(object);
        return nullptr;
    }
    auto* manager = static_cast<AbstractManagerInstance*>(object);
    manager->setGUID(qz::engine::base::GUID::fromName(name.getChars(),
                                                      static_cast<std::uint32_t>(objectClass->getKind())));
    instances->registerInstance(manager);
    m_instanceRoot->addChild(manager);
    manager->setNameProperty(name);
    return manager;
}

AbstractSpawnManager* StateBase::getSpawnManager() const
{
    return findManager<AbstractSpawnManager>();
}

AbstractDifficultyManager* StateBase::findDifficultyManager() const
{
    return findManager<AbstractDifficultyManager>();
}

AbstractCharacterSelectionManager* StateBase::findCharacterSelectionManager() const
{
    return findManager<AbstractCharacterSelectionManager>();
}

scene::SceneBase* StateBase::getSceneByUH(qz::engine::base::handle::UH uh) const
{
    qz::engine::base::InstanceManager* instances = getInstanceManager();
    InstanceBase* instance = instances != nullptr ? instances->getInstanceByUH(uh) : nullptr;
    if (instance == nullptr || !instance->isOfClass(scene::SceneBase::getStaticObjectClass()))
        return nullptr;
    return static_cast<scene::SceneBase*>(instance);
}

scene::SceneBase* StateBase::getFirstScene() const
{
    return static_cast<scene::SceneBase*>(findManager(scene::SceneBase::getStaticObjectClass()));
}

qz::script::ScriptObject StateBase::findLuaReference(const char* name1, const char* name2, const char* name3,
                                                     const char* name4, const char* name5, const char* name6) const
{
    qz::script::LuaState* luaState = name1 != nullptr ? getLuaState() : nullptr;
    if (luaState == nullptr)
        return qz::script::ScriptObject();
    qz::script::ScriptObject current = qz::script::ScriptObject::getGlobalTable(luaState->getLuaState()).getField(name1);
    for (const char* name : {name2, name3, name4, name5, name6})
    {
        if (name == nullptr || current.getType() == LUA_TNIL)
            break;
        // A value that is no table is not indexed: its metatable could run anything.
        if (current.getType() != LUA_TTABLE)
            return qz::script::ScriptObject();
        current = current.getField(name);
    }
    if (current.getType() == LUA_TNIL)
        return qz::script::ScriptObject();
    return current;
}

} // namespace qz::engine::state
