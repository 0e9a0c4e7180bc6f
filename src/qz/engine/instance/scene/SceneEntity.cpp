#include "qz/engine/instance/scene/SceneEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/AbstractCameraCalculateComponent.h"

namespace qz::engine::instance::scene {

QZ_REFLECT(SceneEntity, "ScEn", 3, "engine.instance.scene", "EditorAbstract|EditorHint_Icon_SceneEntity")
{
    r.getObjectClass().addComponentDependency("AbstractCameraCalculateComponent", false);
}

QZ_FACTORY(SceneEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(SceneEntity);

SceneEntity::SceneEntity(base::EnvHolderBase* environment) : Entity(environment)
{
    construct();
}

SceneEntity::SceneEntity(base::EnvTable* environment) : Entity(environment)
{
    construct();
}

void SceneEntity::construct()
{
    addUnresolvedDependency(reinterpret_cast<void**>(&m_cameraCalculateComponent), "cameraCalculateComponent", true);
}

bool SceneEntity::addComponent(base::ComponentBase* component)
{
    if (!Entity::addComponent(component))
        return false;
    bindSibling(component, m_cameraCalculateComponent);
    return true;
}

} // namespace qz::engine::instance::scene
