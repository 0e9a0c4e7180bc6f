#include "qz/engine/instance/light/LightEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/AbstractAmbientLightComponent.h"

namespace qz::engine::instance::light {

QZ_REFLECT(LightEntity, "Ligh", 3, "engine.instance.light", "EditorAbstract|EditorHint_Icon_LightEntity")
{
    r.getObjectClass().addComponentDependency("AbstractLightComponent", false);
    r.getObjectClass().addComponentDependency("AbstractAmbientLightComponent", false);
    r.function("getLightComponent", &LightEntity::getLightComponent);
}

QZ_FACTORY(LightEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(LightEntity);

LightEntity::LightEntity(base::EnvHolderBase* environment) : Entity(environment)
{
    construct();
}

LightEntity::LightEntity(base::EnvTable* environment) : Entity(environment)
{
    construct();
}

void LightEntity::construct()
{
    addUnresolvedDependency(reinterpret_cast<void**>(&m_lightComponent), "lightComponent", true);
    addUnresolvedDependency(reinterpret_cast<void**>(&m_ambientLightComponent), "ambientLightComponent", true);
}

bool LightEntity::addComponent(base::ComponentBase* component)
{
    if (!Entity::addComponent(component))
        return false;
    bindSiblingById(component, m_lightComponent, base::objectbase::makeClassId("ALiC"));
    bindSibling(component, m_ambientLightComponent);
    return true;
}

base::ComponentBase* LightEntity::getLightComponent() const
{
    if (m_lightComponent != nullptr)
        return m_lightComponent;
    return m_ambientLightComponent;
}

} // namespace qz::engine::instance::light
