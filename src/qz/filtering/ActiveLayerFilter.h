#pragma once

#include "qz/filtering/ChainedLayerFilter.h"

namespace qz::filtering {

/// The editor's active-layer filter: a chained copy passes the active layer, or every layer
/// while all layers are active, as the setting stands when the copy is made.
class ActiveLayerFilter : public ChainedLayerFilter
{
protected:
    std::uint32_t getChainedLayerMask() const override;
};

} // namespace qz::filtering
