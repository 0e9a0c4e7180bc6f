#include "qz/engine/state/scene/IScene.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::state::scene {

using qz::engine::module::AbstractModuleScene;

IScene::IScene(qz::engine::base::EnvHolderBase* environment) : InstanceBase(environment) {}

IScene::~IScene()
{
    // Unlink every module scene: one that outlives the scene must not reach back into it.
    while (!m_moduleScenes.empty())
        removeModuleScene(m_moduleScenes[m_moduleScenes.size() - 1]);
}

bool IScene::addModuleScene(AbstractModuleScene* moduleScene)
{
    if (moduleScene == nullptr)
        return false;
    if (IScene* previous = moduleScene->getScene())
        previous->removeModuleScene(moduleScene);
    if (!m_moduleScenes.pushBack(moduleScene))
        return false;
    moduleScene->setScene(this);
    return true;
}

bool IScene::removeModuleScene(AbstractModuleScene* moduleScene)
{
    AbstractModuleScene** found = m_moduleScenes.find(moduleScene);
    if (found == m_moduleScenes.end())
        return false;
    m_moduleScenes.erase(found);
    moduleScene->setScene(nullptr);
    return true;
}

AbstractModuleScene* IScene::getModuleScene(std::uint32_t index) const
{
    return index < m_moduleScenes.size() ? m_moduleScenes[index] : nullptr;
}

AbstractModuleScene* IScene::findModuleSceneByClassId(std::uint32_t classId) const
{
    for (AbstractModuleScene* moduleScene : m_moduleScenes)
    {
        if (moduleScene->getObjectClass()->isOfClassId(classId))
            return moduleScene;
    }
    return nullptr;
}

QZ_REFLECT(IScene, "ScBa", 0, "engine.state.scene", "") {}

} // namespace qz::engine::state::scene
