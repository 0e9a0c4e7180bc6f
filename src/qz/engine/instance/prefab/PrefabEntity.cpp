#include "qz/engine/instance/prefab/PrefabEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::prefab {

QZ_REFLECT(PrefabEntity, "PRbE", 3, "engine.instance.prefab", "EditorAbstract|EditorHint_Icon_PrefabEntity")
{
}

QZ_FACTORY(PrefabEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(PrefabEntity);

} // namespace qz::engine::instance::prefab
