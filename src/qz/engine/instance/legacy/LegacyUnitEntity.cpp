#include "qz/engine/instance/legacy/LegacyUnitEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::legacy {

QZ_REFLECT(LegacyUnitEntity, "LUEn", 3, "engine.instance.legacy", "EditorAbstract|EditorHint_Icon_ObjectEntity")
{
}

QZ_FACTORY(LegacyUnitEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(LegacyUnitEntity);

} // namespace qz::engine::instance::legacy
