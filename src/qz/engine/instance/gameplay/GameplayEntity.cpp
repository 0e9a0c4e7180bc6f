#include "qz/engine/instance/gameplay/GameplayEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::gameplay {

QZ_REFLECT(GameplayEntity, "GaEn", 3, "engine.instance.gameplay", "EditorAbstract|EditorHint_Icon_GameplayEntity")
{
}

QZ_FACTORY(GameplayEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(GameplayEntity);

} // namespace qz::engine::instance::gameplay
