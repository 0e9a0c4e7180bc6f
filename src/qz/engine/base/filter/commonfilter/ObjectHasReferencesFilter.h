#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes every object: no object is asked for its references.
class ObjectHasReferencesFilter : public IObjectFilter
{
public:
    bool doesFilterAllow(objectbase::IObject*) const override { return true; }
};

} // namespace qz::engine::base::filter::commonfilter
