#include "qz/engine/base/DummyInstanceHolder.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::base {

// "OriginalType" must be saved: the holder exists to carry it through saves, and
// "ReadOnly" alone would make it NoSave.
QZ_REFLECT(DummyInstanceHolder, "DuIH", 3, "engine.base", "")
{
    r.property("OriginalType", &DummyInstanceHolder::getOriginalType, &DummyInstanceHolder::setOriginalType,
               handle::UH_NONE, "ReadOnlyWithSave|Editor_Debug");
}

QZ_FACTORY(DummyInstanceHolder, EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(DummyInstanceHolder);

} // namespace qz::engine::base
