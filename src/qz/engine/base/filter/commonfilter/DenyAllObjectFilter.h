#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes nothing; the object is not looked at.
class DenyAllObjectFilter : public IObjectFilter
{
public:
    bool doesFilterAllow(objectbase::IObject*) const override { return false; }
};

} // namespace qz::engine::base::filter::commonfilter
