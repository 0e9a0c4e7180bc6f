#include "StateTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"

namespace qz::engine::state::test {

bool RecordingModuleScene::start()
{
    note("start");
    return AbstractModuleScene::start();
}

void RecordingModuleScene::stop()
{
    note("stop");
    AbstractModuleScene::stop();
}

void RecordingModuleScene::setPaused(bool paused)
{
    note(paused ? "paused" : "unpaused");
}

void RecordingModuleScene::onPositionChanged(qz::math::VC3 position)
{
    note("live " + std::to_string(static_cast<int>(position.x)));
}

void RecordingModuleScene::setScenePosition(const qz::math::VC3& position)
{
    note("position " + std::to_string(static_cast<int>(position.x)));
    AbstractModuleScene::setScenePosition(position);
}

void RecordingModuleScene::onLoadingFinished()
{
    note("loaded");
}

void RecordingModuleScene::note(const std::string& text)
{
    if (m_log != nullptr)
        m_log->push_back(m_label + " " + text);
}

QZ_REFLECT(RecordingModuleScene, "tRMS", 1, "test.state", "") {}
QZ_REFLECT(RecordingModuleSceneDerived, "tRMD", 1, "test.state", "") {}
QZ_REFLECT(TestScene, "tScn", 2, "test.state", "") {}
QZ_REFLECT(TestSpawnManager, "tSpM", 2, "test.state", "") {}
QZ_REFLECT(TestLinkedEntity, "tLEn", 3, "test.state", "")
{
    r.property("Target", &TestLinkedEntity::getTarget, &TestLinkedEntity::setTarget,
               qz::engine::base::handle::UH_NONE, "");
    r.property("Watchers", &TestLinkedEntity::getWatchers, &TestLinkedEntity::setWatchers,
               qz::engine::base::UHPropertyArray(), "");
}

TestState::TestState(qz::engine::base::test::InstanceManagerTestWorld& scene)
    : StateBase(nullptr), m_scene(scene)
{
    setInstanceRoot(qz::engine::base::InstanceRoot::cast(scene.world.stateManager.createObject(
        qz::engine::base::InstanceRoot::getStaticObjectClass()->getClassId())));
    m_instances = std::make_unique<qz::engine::base::InstanceManager>(nullptr, &scene.world.stateManager,
                                                                     &scene.world.generator, getInstanceRoot());
}

TestState::~TestState()
{
    m_instances->deleteInstanceInstantlyWithoutSync(getInstanceRoot());
    m_instances.reset();
}

qz::script::LuaState* TestState::getLuaState() const
{
    return m_scene.world.env->luaState;
}

namespace {

template <typename T>
void addStateFactory(qz::engine::base::test::InstanceTestWorld& world)
{
    world.factories.push_back(
        std::make_unique<qz::engine::base::objectbase::ObjectFactory<T, qz::engine::base::EnvPointer>>(
            world.environment.get(), "qz::engine::base::EnvPointer", true));
    world.stateManager.registerFactory(world.factories.back().get());
}

} // namespace

void addStateFactories(qz::engine::base::test::InstanceTestWorld& world)
{
    addStateFactory<qz::engine::base::InstanceRoot>(world);
    addStateFactory<TestScene>(world);
    addStateFactory<TestSpawnManager>(world);
    world.addFactory<TestLinkedEntity>();
}

} // namespace qz::engine::state::test
