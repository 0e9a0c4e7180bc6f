#include "qz/engine/instance/joint/SphericalJointEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/instance/EntityKindStaticType.h"

namespace qz::engine::instance::joint {

QZ_REFLECT(SphericalJointEntity, "SpJE", 3, "engine.instance.joint", "Remove_EditorAbstract|EditorHint_Icon_JointEntity")
{
}

QZ_FACTORY(SphericalJointEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_ENTITY_KIND_STATIC_TYPE_WITH_COMPONENT(SphericalJointEntity, "SphericalJointComponent");

} // namespace qz::engine::instance::joint
