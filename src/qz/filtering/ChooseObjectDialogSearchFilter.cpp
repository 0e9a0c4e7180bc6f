#include "qz/filtering/ChooseObjectDialogSearchFilter.h"

#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

qz::string::DynamicString ChooseObjectDialogSearchFilter::getChainedSearchText() const
{
    return getChooseObjectDialogSearchString();
}

} // namespace qz::filtering
