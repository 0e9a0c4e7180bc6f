#include "qz/engine/base/filter/commonfilter/ObjectLayerFilter.h"

#include "qz/engine/base/InstanceBase.h"

namespace qz::engine::base::filter::commonfilter {

bool ObjectLayerFilter::doesFilterAllow(objectbase::IObject* object) const
{
    auto* instance = dynamic_cast<InstanceBase*>(object);
    if (instance == nullptr)
        return false;
    const std::uint32_t bit = static_cast<std::uint32_t>(instance->getLayer()) & 31u;
    return (m_layerMask >> bit & 1u) != 0;
}

} // namespace qz::engine::base::filter::commonfilter
