#include "qz/engine/instance/projectile/ProjectileEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::projectile {

QZ_REFLECT(ProjectileEntity, "PrEn", 3, "engine.instance.projectile", "EditorAbstract|EditorHint_Icon_ProjectileEntity")
{
}

QZ_FACTORY(ProjectileEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(ProjectileEntity);

} // namespace qz::engine::instance::projectile
