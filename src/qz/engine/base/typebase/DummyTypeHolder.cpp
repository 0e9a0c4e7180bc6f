#include "qz/engine/base/typebase/DummyTypeHolder.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/EnvPointer.h"

namespace qz::engine::base::typebase {

InstanceBase* DummyTypeHolder::newInstanceObject(objectbase::ObjectManager*)
{
    return nullptr;
}

QZ_REFLECT(DummyTypeHolder, "DuTH", 2, "engine.base.typebase", "")
{
}

QZ_FACTORY(DummyTypeHolder, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

} // namespace qz::engine::base::typebase
