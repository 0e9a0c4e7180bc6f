#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

#include <cstdint>

namespace qz::engine::base::filter::commonfilter {

/// Passes editable tree nodes whose flag word has any bit of the mask (anyBit) or every
/// bit of it set.
class ObjectFlagFilter : public IObjectFilter
{
public:
    ObjectFlagFilter(std::uint32_t mask, bool anyBit) : m_mask(mask), m_anyBit(anyBit) {}

    bool doesFilterAllow(objectbase::IObject* object) const override;

private:
    std::uint32_t m_mask;
    bool m_anyBit;
};

} // namespace qz::engine::base::filter::commonfilter
