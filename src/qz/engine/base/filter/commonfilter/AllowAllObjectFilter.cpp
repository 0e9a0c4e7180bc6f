#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"

namespace qz::engine::base::filter::commonfilter {

AllowAllObjectFilter& AllowAllObjectFilter::getShared()
{
    // Never destroyed: filters made at any time, up to exit, may point at it.
    static AllowAllObjectFilter* const shared = new AllowAllObjectFilter();
    return *shared;
}

} // namespace qz::engine::base::filter::commonfilter
