#include "qz/engine/base/InstanceRoot.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::base {

InstanceRoot::InstanceRoot(EnvHolderBase* environment) : InstanceBase(environment) {}

bool InstanceRoot::shouldWriteProperty(const streambase::ObjectOutputStream&, const ObjectProperty&) const
{
    return false;
}

InstanceRoot* InstanceRoot::cast(objectbase::IObject* object)
{
    if (object == nullptr || !object->getObjectClass()->isOfClass(getStaticObjectClass()))
        return nullptr;
    return static_cast<InstanceRoot*>(object);
}

QZ_REFLECT(InstanceRoot, "Root", 2, "engine.base", "")
{
}

QZ_FACTORY(InstanceRoot, EnvPointer, "qz::engine::base::EnvPointer", 2);

QZ_STATIC_TYPE(InstanceRoot);

} // namespace qz::engine::base
