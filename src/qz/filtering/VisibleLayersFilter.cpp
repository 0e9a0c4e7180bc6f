#include "qz/filtering/VisibleLayersFilter.h"

#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

std::uint32_t VisibleLayersFilter::getChainedLayerMask() const
{
    return visibleLayersMask;
}

} // namespace qz::filtering
