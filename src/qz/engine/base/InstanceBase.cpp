#include "qz/engine/base/InstanceBase.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

namespace qz::engine::base {

Layer InstanceBase::getLayer() const
{
    return LayerDefault;
}

InstanceBase* InstanceBase::findComponentByClass(const objectbase::ObjectClass* objectClass) const
{
    const std::int32_t count = getNumComponents();
    for (std::int32_t i = 0; i < count; ++i)
    {
        InstanceBase* component = getComponent(i);
        if (component != nullptr && component->getObjectClass()->isOfClass(objectClass))
            return component;
    }
    return nullptr;
}

QZ_REFLECT(InstanceBase, "Inst", 3, "engine.base", "")
{
}

} // namespace qz::engine::base
