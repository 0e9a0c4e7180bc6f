#include "qz/engine/instance/filter/AlphaObjectFilter.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/component/AbstractModelComponent.h"

namespace qz::engine::instance::filter {

bool AlphaObjectFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    auto* instance = dynamic_cast<qz::engine::base::InstanceBase*>(object);
    if (instance == nullptr)
        return false;
    auto* model = static_cast<component::AbstractModelComponent*>(
        instance->findComponentByClass(component::AbstractModelComponent::getStaticObjectClass()));
    return model != nullptr && model->hasAlphaBlendedObjects();
}

AlphaObjectFilter& AlphaObjectFilter::getShared()
{
    static AlphaObjectFilter shared;
    return shared;
}

} // namespace qz::engine::instance::filter
