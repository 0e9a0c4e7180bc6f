#include "qz/engine/instance/effect/EffectEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::effect {

QZ_REFLECT(EffectEntity, "EfEn", 3, "engine.instance.effect", "EditorAbstract|EditorHint_Icon_EffectEntity")
{
}

QZ_FACTORY(EffectEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(EffectEntity);

bool EffectEntity::start()
{
    if (!Entity::start())
        return false;
    startedSignal.emit();
    return true;
}

} // namespace qz::engine::instance::effect
