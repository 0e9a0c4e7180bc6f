#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes every object.
class AllowAllObjectFilter : public IObjectFilter
{
public:
    bool doesFilterAllow(objectbase::IObject*) const override { return true; }

    /// The process-wide one that filters share without owning it.
    static AllowAllObjectFilter& getShared();
};

} // namespace qz::engine::base::filter::commonfilter
