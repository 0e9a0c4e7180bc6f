#include "qz/engine/base/DummyComponentHolder.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"

namespace qz::engine::base {

QZ_REFLECT(DummyComponentHolder, "DuCH", 3, "engine.base", "")
{
    r.property("OriginalType", &DummyComponentHolder::getReplacedType, &DummyComponentHolder::setReplacedType,
               handle::UH_NONE, "ReadOnly|Editor_Debug");
}

QZ_FACTORY(DummyComponentHolder, EnvPointer, "qz::engine::base::EnvPointer", 3);

} // namespace qz::engine::base
