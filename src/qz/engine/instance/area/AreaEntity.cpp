#include "qz/engine/instance/area/AreaEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::area {

QZ_REFLECT(AreaEntity, "ArEn", 3, "engine.instance.area", "EditorAbstract|EditorHint_Icon_AreaEntity")
{
}

QZ_FACTORY(AreaEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(AreaEntity);

} // namespace qz::engine::instance::area
