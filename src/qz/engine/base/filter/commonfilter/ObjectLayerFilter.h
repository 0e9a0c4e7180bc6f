#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

#include <cstdint>

namespace qz::engine::base::filter::commonfilter {

/// Passes instances (components included) whose layer, taken modulo 32, has its bit set in
/// the mask.
class ObjectLayerFilter : public IObjectFilter
{
public:
    explicit ObjectLayerFilter(std::uint32_t layerMask) : m_layerMask(layerMask) {}

    bool doesFilterAllow(objectbase::IObject* object) const override;

    std::uint32_t getLayerMask() const { return m_layerMask; }

private:
    std::uint32_t m_layerMask;
};

} // namespace qz::engine::base::filter::commonfilter
