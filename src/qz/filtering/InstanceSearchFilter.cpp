#include "qz/filtering/InstanceSearchFilter.h"

#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

qz::string::DynamicString InstanceSearchFilter::getChainedSearchText() const
{
    return getInstanceSearchString();
}

} // namespace qz::filtering
