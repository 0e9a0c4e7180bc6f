#include "qz/engine/instance/wear/WearEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::wear {

QZ_REFLECT(WearEntity, "WeEn", 3, "engine.instance.wear", "EditorAbstract|EditorHint_Icon_WearEntity")
{
}

QZ_FACTORY(WearEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(WearEntity);

} // namespace qz::engine::instance::wear
