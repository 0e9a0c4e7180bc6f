#include "qz/filtering/TypeSearchFilter.h"

#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

qz::string::DynamicString TypeSearchFilter::getChainedSearchText() const
{
    return getTypeSearchString();
}

} // namespace qz::filtering
