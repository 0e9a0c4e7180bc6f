#pragma once

#include "qz/engine/base/InstanceRoot.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/engine/module/AbstractModuleScene.h"
#include "qz/engine/state/AbstractCharacterSelectionManager.h"
#include "qz/engine/state/AbstractDifficultyManager.h"
#include "qz/engine/state/AbstractSpawnManager.h"
#include "qz/engine/state/StateBase.h"
#include "qz/engine/state/scene/SceneBase.h"

#include "../base/InstanceManagerTestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace qz::engine::state::test {

/// A module scene that writes what it is told into a shared log.
class RecordingModuleScene : public qz::engine::module::AbstractModuleScene
{
    QZ_OBJECT(RecordingModuleScene, qz::engine::module::AbstractModuleScene)

public:
    RecordingModuleScene(std::vector<std::string>* log = nullptr, const char* label = "m", std::int32_t liveFlags = 0)
        : AbstractModuleScene(nullptr), m_log(log), m_label(label), m_liveFlags(liveFlags)
    {
    }

    bool start() override;
    void stop() override;
    void setPaused(bool paused) override;
    std::int32_t getLiveChangeFlags() const override { return m_liveFlags; }
    void onPositionChanged(qz::math::VC3 position) override;
    void setScenePosition(const qz::math::VC3& position) override;
    void onLoadingFinished() override;

private:
    void note(const std::string& text);

    std::vector<std::string>* m_log;
    std::string m_label;
    std::int32_t m_liveFlags;
};

/// A module scene of a derived class.
class RecordingModuleSceneDerived : public RecordingModuleScene
{
    QZ_OBJECT(RecordingModuleSceneDerived, RecordingModuleScene)

public:
    using RecordingModuleScene::RecordingModuleScene;
};

/// A scene with the game scene's part left out: pause changes are counted, rays and clocks
/// are doubles.
class TestScene : public qz::engine::state::scene::SceneBase
{
    QZ_OBJECT(TestScene, qz::engine::state::scene::SceneBase)

public:
    using SceneBase::SceneBase;

    void onPauseChanged() override { ++pauseChanges; }
    bool raycastClosest(const qz::math::VC3&, const qz::math::VC3&, float, scene::RaycastHit&, std::uint32_t) override
    {
        return false;
    }
    bool raycastAll(scene::RaycastQuery&) override { return false; }
    qz::time::Time getServerTime() const override { return qz::time::Time(); }
    qz::time::Time getClientTime(std::int32_t) const override { return qz::time::Time(); }
    void setTimeFactor(float factor) override { timeFactor = factor; }
    float getTimeFactor() const override { return timeFactor; }

    /// The scene takes the managers it is given.
    void adopt(qz::engine::base::InstanceManager* instances, qz::engine::base::eventbase::ObjectEventQueue* queue)
    {
        setSceneInstanceManager(instances);
        setEventQueue(queue);
    }

    int pauseChanges = 0;
    float timeFactor = 1.0f;
};

class TestSpawnManager : public AbstractSpawnManager
{
    QZ_OBJECT(TestSpawnManager, AbstractSpawnManager)

public:
    using AbstractSpawnManager::AbstractSpawnManager;
};

/// An entity that links to others by handle.
class TestLinkedEntity : public qz::engine::base::test::TestNamedInstance
{
    QZ_OBJECT(TestLinkedEntity, qz::engine::base::test::TestNamedInstance)

public:
    using TestNamedInstance::TestNamedInstance;

    qz::engine::base::handle::UH getTarget() const { return target; }
    void setTarget(qz::engine::base::handle::UH value) { target = value; }
    qz::engine::base::UHPropertyArray getWatchers() const { return watchers; }
    void setWatchers(const qz::engine::base::UHPropertyArray& value) { watchers = value; }

    qz::engine::base::handle::UH target;
    qz::engine::base::UHPropertyArray watchers;
};

/// A state over an instance manager test world: its instance root is an InstanceRoot of
/// the world's scene manager, and its Lua state the world's.
class TestState : public StateBase
{
public:
    explicit TestState(qz::engine::base::test::InstanceManagerTestWorld& scene);
    ~TestState() override;

    qz::engine::base::objectbase::ObjectManager* getObjectManager() const override
    {
        return &m_scene.world.stateManager;
    }
    qz::engine::base::InstanceManager* getInstanceManager() const override { return m_instances.get(); }
    qz::engine::base::typebase::TypeManager* getTypeManager() const override { return &m_scene.manager; }
    qz::script::LuaState* getLuaState() const override;

    /// A new state-level object of T (a scene or a manager).
    template <typename T>
    T* make()
    {
        return dynamic_cast<T*>(m_scene.world.stateManager.createObject(T::getStaticObjectClass()->getClassId()));
    }
    /// A new instance of T, a direct child of the instance root.
    template <typename T>
    T* addChild()
    {
        T* child = make<T>();
        if (child != nullptr)
            getInstanceRoot()->addChild(child);
        return child;
    }

private:
    qz::engine::base::test::InstanceManagerTestWorld& m_scene;
    /// The state's own instance manager, over the state-level object manager.
    std::unique_ptr<qz::engine::base::InstanceManager> m_instances;
};

/// Registers the factories of the instance root, the test scene and the test manager in
/// the world's state-level manager.
void addStateFactories(qz::engine::base::test::InstanceTestWorld& world);

} // namespace qz::engine::state::test
