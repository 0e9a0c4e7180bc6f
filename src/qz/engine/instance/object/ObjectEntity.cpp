#include "qz/engine/instance/object/ObjectEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::object {

QZ_REFLECT(ObjectEntity, "ObEn", 3, "engine.instance.object", "EditorAbstract|EditorHint_Icon_ObjectEntity")
{
}

QZ_FACTORY(ObjectEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(ObjectEntity);

} // namespace qz::engine::instance::object
