#include "qz/engine/instance/joint/LegacyPulleyJointEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/instance/EntityKindStaticType.h"

namespace qz::engine::instance::joint {

QZ_REFLECT(LegacyPulleyJointEntity, "PJoE", 3, "engine.instance.joint", "EditorHint_Icon_JointEntity")
{
}

QZ_FACTORY(LegacyPulleyJointEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_ENTITY_KIND_STATIC_TYPE_WITH_COMPONENT(LegacyPulleyJointEntity, "LegacyPulleyJointComponent");

} // namespace qz::engine::instance::joint
