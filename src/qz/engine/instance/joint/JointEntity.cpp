#include "qz/engine/instance/joint/JointEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::joint {

QZ_REFLECT(JointEntity, "JntE", 3, "engine.instance.joint", "EditorAbstract|EditorHint_Icon_JointEntity")
{
    r.getObjectClass().addComponentDependency("AbstractJointComponent", true);
    r.function("getJointComponent", &JointEntity::getJointComponent);
}

QZ_FACTORY(JointEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(JointEntity);

JointEntity::JointEntity(base::EnvHolderBase* environment) : Entity(environment)
{
    construct();
}

JointEntity::JointEntity(base::EnvTable* environment) : Entity(environment)
{
    construct();
}

void JointEntity::construct()
{
    addUnresolvedDependency(reinterpret_cast<void**>(&m_jointComponent), "jointComponent", false);
}

bool JointEntity::addComponent(base::ComponentBase* component)
{
    if (!Entity::addComponent(component))
        return false;
    bindSiblingById(component, m_jointComponent, base::objectbase::makeClassId("AJoC"));
    return true;
}

} // namespace qz::engine::instance::joint
