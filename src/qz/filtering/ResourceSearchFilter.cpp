#include "qz/filtering/ResourceSearchFilter.h"

#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

qz::string::DynamicString ResourceSearchFilter::getChainedSearchText() const
{
    return getResourceSearchString();
}

} // namespace qz::filtering
