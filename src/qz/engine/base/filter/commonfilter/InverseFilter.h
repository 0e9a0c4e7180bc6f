#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes what the inner filter (not owned) refuses.
class InverseFilter : public IObjectFilter
{
public:
    explicit InverseFilter(const IObjectFilter* inner) : m_inner(inner) {}

    bool doesFilterAllow(objectbase::IObject* object) const override { return !m_inner->doesFilterAllow(object); }

private:
    const IObjectFilter* m_inner;
};

} // namespace qz::engine::base::filter::commonfilter
