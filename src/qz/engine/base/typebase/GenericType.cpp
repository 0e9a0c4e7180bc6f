#include "qz/engine/base/typebase/GenericType.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/EnvPointer.h"

namespace qz::engine::base::typebase {

QZ_REFLECT(GenericType, "GenT", 2, "engine.base.typebase", "")
{
}

QZ_FACTORY(GenericType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

} // namespace qz::engine::base::typebase
