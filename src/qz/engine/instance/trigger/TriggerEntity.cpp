#include "qz/engine/instance/trigger/TriggerEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::trigger {

QZ_REFLECT(TriggerEntity, "TrEn", 3, "engine.instance.trigger", "EditorAbstract|EditorHint_Icon_TriggerEntity")
{
}

QZ_FACTORY(TriggerEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(TriggerEntity);

} // namespace qz::engine::instance::trigger
