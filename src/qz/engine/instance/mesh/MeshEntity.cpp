#include "qz/engine/instance/mesh/MeshEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::mesh {

QZ_REFLECT(MeshEntity, "MeEn", 3, "engine.instance.mesh", "EditorAbstract|EditorHint_Icon_MeshEntity")
{
}

QZ_FACTORY(MeshEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(MeshEntity);

} // namespace qz::engine::instance::mesh
