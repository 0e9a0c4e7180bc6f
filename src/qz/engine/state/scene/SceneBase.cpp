#include "qz/engine/state/scene/SceneBase.h"

#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"

#include <lua.hpp>

namespace qz::engine::state::scene {

using qz::engine::module::AbstractModuleScene;

namespace {

std::int32_t isPausedPropertyIndex()
{
    static const std::int32_t index = SceneBase::getStaticObjectClass()->findPropertyIndexByName("IsPaused");
    return index;
}

/// The scene's instance manager as the reference scripts hold of one: it reads as gone
/// once the manager is.
int getSceneInstanceManagerLua(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return qz::script::raiseArgumentCountError(L, 0, lua_gettop(L) - 1);
    const auto* scene = dynamic_cast<const SceneBase*>(
        qz::engine::base::treebase::AbstractEditableObjectTreeNode::toNode(L, 1, true));
    if (scene == nullptr)
        return qz::script::raiseInvalidObjectError(L);
    qz::engine::base::InstanceManager::pushToLua(L, scene->getSceneInstanceManager());
    return 1;
}

} // namespace

SceneBase::SceneBase(qz::engine::base::EnvHolderBase* environment) : IScene(environment) {}

SceneBase::~SceneBase()
{
    if (m_eventQueue != nullptr)
        m_eventQueue->clear();
    delete m_eventQueue;
    delete m_objectManager;
    delete m_instanceManager;
}

void SceneBase::finishLoading()
{
    if (m_instanceManager != nullptr)
        m_instanceManager->processQueuedDeletes();
    for (std::int32_t i = 0; i < getNumModuleScenes(); ++i)
        getModuleScene(static_cast<std::uint32_t>(i))->onLoadingFinished();
}

void SceneBase::update(float seconds)
{
    updateSignal.emit(seconds);
    if (m_stepRequested)
    {
        setIsPausedProperty(false);
        m_stepRequested = false;
        m_repausePending = true;
        return;
    }
    if (m_repausePending)
    {
        setIsPausedProperty(true);
        m_repausePending = false;
    }
}

void SceneBase::doSingleStep()
{
    if (m_isPaused)
        m_stepRequested = true;
}

void SceneBase::setIsPausedProperty(bool paused)
{
    if (qz::engine::base::ObjectProperty* property = getProperty(isPausedPropertyIndex()))
        property->setBool(this, paused);
    else
        setIsPaused(paused);
}

void SceneBase::setIsPaused(bool paused)
{
    const bool changed = m_isPaused != paused;
    m_isPaused = paused;
    if (changed)
    {
        onPauseChanged();
        // Walk a copy: entries may add or remove themselves or others meanwhile. One that
        // leaves the list is cleared from the copy, so a removed (maybe deleted) entry is
        // never called.
        PausePass pass{m_pauseListeners, m_pausePass};
        m_pausePass = &pass;
        for (PauseSignalListEntry* entry : pass.entries)
        {
            if (entry == nullptr)
                continue;
            if (paused)
                entry->onPause();
            else
                entry->onResume();
        }
        m_pausePass = pass.outer;
    }
    if (m_eventQueue != nullptr)
        m_eventQueue->setPaused(paused);
    for (std::int32_t i = 0; i < getNumModuleScenes(); ++i)
        getModuleScene(static_cast<std::uint32_t>(i))->setPaused(paused);
}

void SceneBase::addPauseListener(PauseSignalListEntry* entry)
{
    if (entry->referenceCount == 0 && entry->listIndex == -1)
    {
        if (!m_pauseListeners.pushBack(entry))
            return;
        entry->listIndex = static_cast<std::int32_t>(m_pauseListeners.size() - 1);
    }
    ++entry->referenceCount;
}

void SceneBase::removePauseListener(PauseSignalListEntry* entry)
{
    --entry->referenceCount;
    if (entry->referenceCount != 0 || entry->listIndex < 0)
        return;
    const std::uint32_t index = static_cast<std::uint32_t>(entry->listIndex);
    if (index >= m_pauseListeners.size() || m_pauseListeners[index] != entry)
        return;
    PauseSignalListEntry* last = m_pauseListeners[m_pauseListeners.size() - 1];
    m_pauseListeners[index] = last;
    last->listIndex = static_cast<std::int32_t>(index);
    entry->listIndex = -1;
    m_pauseListeners.popBack();
    for (PausePass* pass = m_pausePass; pass != nullptr; pass = pass->outer)
    {
        PauseSignalListEntry** found = pass->entries.find(entry);
        if (found != pass->entries.end())
            *found = nullptr;
    }
}

bool SceneBase::start()
{
    m_started = true;
    startModuleScenes();
    InstanceBase::start();
    return true;
}

void SceneBase::stop()
{
    m_started = false;
    InstanceBase::stop();
    // Stop once a delete leaves the child in place, rather than loop forever.
    for (std::int32_t count = getNumChildren(); count > 0 && m_instanceManager != nullptr;)
    {
        m_instanceManager->deleteInstanceInstantlyWithoutSync(getChild(0));
        const std::int32_t left = getNumChildren();
        if (left >= count)
            break;
        count = left;
    }
    stopModuleScenes();
}

void SceneBase::startModuleScenes()
{
    if (m_moduleScenesStarted)
        return;
    m_moduleScenesStarted = true;
    for (std::int32_t i = 0; i < getNumModuleScenes(); ++i)
        getModuleScene(static_cast<std::uint32_t>(i))->start();
}

void SceneBase::stopModuleScenes()
{
    if (!m_moduleScenesStarted)
        return;
    m_moduleScenesStarted = false;
    for (std::int32_t i = 0; i < getNumModuleScenes(); ++i)
        getModuleScene(static_cast<std::uint32_t>(i))->stop();
}

namespace {

/// Gives every module scene a new scene position or size: directly before the scene has
/// started, live where the module scene follows such changes, else by a stop and restart.
template <typename Set, typename Live>
void passToModuleScenes(const SceneBase& scene, std::int32_t liveFlag, Set set, Live live)
{
    for (std::int32_t i = 0; i < scene.getNumModuleScenes(); ++i)
    {
        AbstractModuleScene* moduleScene = scene.getModuleScene(static_cast<std::uint32_t>(i));
        if (!scene.isStarted())
            set(moduleScene);
        else if ((moduleScene->getLiveChangeFlags() & liveFlag) != 0)
            live(moduleScene);
        else
        {
            moduleScene->stop();
            set(moduleScene);
            moduleScene->start();
        }
    }
}

} // namespace

void SceneBase::setPosition(const qz::math::VC3& position)
{
    m_position = position;
    passToModuleScenes(
        *this, AbstractModuleScene::LIVE_CHANGE_POSITION,
        [&](AbstractModuleScene* moduleScene) { moduleScene->setScenePosition(position); },
        [&](AbstractModuleScene* moduleScene) { moduleScene->onPositionChanged(position); });
}

void SceneBase::setSize(const qz::math::VC3& size)
{
    m_size = size;
    passToModuleScenes(
        *this, AbstractModuleScene::LIVE_CHANGE_SIZE,
        [&](AbstractModuleScene* moduleScene) { moduleScene->setSceneSize(size); },
        [&](AbstractModuleScene* moduleScene) { moduleScene->onSizeChanged(size); });
}

qz::engine::base::handle::UH
SceneBase::getDummyEntityHolderTypeUH(qz::engine::base::typebase::TypeManager* typeManager) const
{
    if (typeManager == nullptr)
        return qz::engine::base::handle::UH();
    qz::engine::base::typebase::TypeBase* type =
        typeManager->getStaticDefaultType(qz::engine::base::objectbase::makeClassId("DuEH"));
    return type != nullptr ? type->getUnifiedHandle() : qz::engine::base::handle::UH();
}

QZ_REFLECT(SceneBase, "GaSc", 2, "engine.state.scene", "EditorHint_Icon_Scene")
{
    const qz::math::VC3 origin(0.0f, 0.0f, 0.0f);
    r.property("IsPaused", &SceneBase::getIsPaused, &SceneBase::setIsPaused, false, "");
    r.property("Position", &SceneBase::getPosition, &SceneBase::setPosition, origin, "ExcludeFromType");
    r.property("Size", &SceneBase::getSize, &SceneBase::setSize, origin, "NoDefaultValueInitialization|ExcludeFromType");
    r.function("doSingleStep", &SceneBase::doSingleStep);
    if (lua_State* L = r.getLuaState())
    {
        qz::script::registerClassFunction(L, "getSceneInstanceManager", nullptr, 0, &getSceneInstanceManagerLua,
                                          SceneBase::getScriptClass());
    }
}

QZ_STATIC_ROOT_TYPE(SceneBase);

} // namespace qz::engine::state::scene
