#include "qz/filtering/ActiveLayerFilter.h"

#include "qz/engine/base/Layer.h"
#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

std::uint32_t ActiveLayerFilter::getChainedLayerMask() const
{
    return allLayersActive ? qz::engine::base::ALL_LAYERS_MASK : activeLayerMask;
}

} // namespace qz::filtering
