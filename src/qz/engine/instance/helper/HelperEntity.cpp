#include "qz/engine/instance/helper/HelperEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/AbstractModelComponent.h"

namespace qz::engine::instance::helper {

QZ_REFLECT(HelperEntity, "HeEn", 3, "engine.instance.helper", "EditorAbstract|EditorHint_Icon_HelperEntity")
{
    r.getObjectClass().addComponentDependency("AbstractModelComponent", false);
    r.function("getModelComponent", &HelperEntity::getModelComponent);
}

QZ_FACTORY(HelperEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(HelperEntity);

HelperEntity::HelperEntity(base::EnvHolderBase* environment) : Entity(environment)
{
    construct();
}

HelperEntity::HelperEntity(base::EnvTable* environment) : Entity(environment)
{
    construct();
}

void HelperEntity::construct()
{
    addUnresolvedDependency(reinterpret_cast<void**>(&m_helperModelComponent), "modelComponent", true);
}

bool HelperEntity::addComponent(base::ComponentBase* component)
{
    if (!Entity::addComponent(component))
        return false;
    bindSibling(component, m_helperModelComponent);
    return true;
}

} // namespace qz::engine::instance::helper
