#include "qz/engine/instance/filter/InstanceHasComponentFilter.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

namespace qz::engine::instance::filter {

bool InstanceHasComponentFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    auto* instance = dynamic_cast<qz::engine::base::InstanceBase*>(object);
    if (instance == nullptr)
        return false;
    const std::int32_t count = instance->getNumComponents();
    for (std::int32_t index = 0; index < count; ++index)
    {
        const qz::engine::base::InstanceBase* component = instance->getComponent(index);
        if (component != nullptr && component->getObjectClass()->isOfClassId(m_componentClassId))
            return true;
    }
    return false;
}

} // namespace qz::engine::instance::filter
