#include "qz/engine/instance/actor/ActorEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/AbstractTargetComponent.h"

namespace qz::engine::instance::actor {

QZ_REFLECT(ActorEntity, "AcEn", 3, "engine.instance.actor", "EditorAbstract|EditorHint_Icon_ActorEntity")
{
    r.getObjectClass().addComponentDependency("AbstractTargetComponent", false);
    r.function("getTargetComponent", &ActorEntity::getTargetComponent);
}

QZ_FACTORY(ActorEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(ActorEntity);

ActorEntity::ActorEntity(base::EnvHolderBase* environment) : Entity(environment)
{
    construct();
}

ActorEntity::ActorEntity(base::EnvTable* environment) : Entity(environment)
{
    construct();
}

void ActorEntity::construct()
{
    addUnresolvedDependency(reinterpret_cast<void**>(&m_targetComponent), "targetComponent", true);
}

bool ActorEntity::addComponent(base::ComponentBase* component)
{
    if (!Entity::addComponent(component))
        return false;
    bindSibling(component, m_targetComponent);
    return true;
}

} // namespace qz::engine::instance::actor
