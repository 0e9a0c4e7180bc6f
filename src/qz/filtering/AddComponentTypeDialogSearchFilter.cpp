#include "qz/filtering/AddComponentTypeDialogSearchFilter.h"

#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

qz::string::DynamicString AddComponentTypeDialogSearchFilter::getChainedSearchText() const
{
    return getAddComponentTypeDialogSearchString();
}

} // namespace qz::filtering
