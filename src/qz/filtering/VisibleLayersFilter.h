#pragma once

#include "qz/filtering/ChainedLayerFilter.h"

namespace qz::filtering {

/// The editor's visible-layers filter: a chained copy passes the layers visible when it is
/// made.
class VisibleLayersFilter : public ChainedLayerFilter
{
protected:
    std::uint32_t getChainedLayerMask() const override;
};

} // namespace qz::filtering
