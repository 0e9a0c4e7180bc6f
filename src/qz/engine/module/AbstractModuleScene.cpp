#include "qz/engine/module/AbstractModuleScene.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/state/scene/IScene.h"

namespace qz::engine::module {

AbstractModuleScene::AbstractModuleScene(qz::engine::base::EnvHolderBase* environment)
    : AbstractModuleTreeObject(environment)
{
}

AbstractModuleScene::~AbstractModuleScene()
{
    setScene(nullptr);
}

void AbstractModuleScene::setPaused(bool /*paused*/) {}

std::int32_t AbstractModuleScene::getLiveChangeFlags() const
{
    return 0;
}

void AbstractModuleScene::onSizeChanged(qz::math::VC3 /*size*/) {}

void AbstractModuleScene::onPositionChanged(qz::math::VC3 /*position*/) {}

void AbstractModuleScene::setScenePosition(const qz::math::VC3& position)
{
    m_scenePosition = position;
}

const qz::math::VC3& AbstractModuleScene::getScenePosition() const
{
    return m_scenePosition;
}

void AbstractModuleScene::setSceneSize(const qz::math::VC3& size)
{
    m_sceneSize = size;
}

const qz::math::VC3& AbstractModuleScene::getSceneSize() const
{
    return m_sceneSize;
}

void AbstractModuleScene::setScene(qz::engine::state::scene::IScene* scene)
{
    if (m_scene != nullptr && m_scene != scene)
    {
        qz::engine::state::scene::IScene* previous = m_scene;
        m_scene = nullptr;
        previous->removeModuleScene(this);
    }
    m_scene = scene;
}

QZ_REFLECT(AbstractModuleScene, "AMSc", 2, "engine.module", "")
{
    const qz::math::VC3 origin(0.0f, 0.0f, 0.0f);
    r.property("InitialPosition", &AbstractModuleScene::getScenePosition, &AbstractModuleScene::setScenePosition,
               origin, "ReadOnly");
    r.property("InitialSize", &AbstractModuleScene::getSceneSize, &AbstractModuleScene::setSceneSize, origin,
               "NoDefaultValueInitialization|ReadOnly");
}

} // namespace qz::engine::module
