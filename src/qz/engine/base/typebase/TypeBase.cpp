#include "qz/engine/base/typebase/TypeBase.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::typebase {

QZ_REFLECT(TypeBase, "Type", 2, "engine.base.typebase", "")
{
}

} // namespace qz::engine::base::typebase
