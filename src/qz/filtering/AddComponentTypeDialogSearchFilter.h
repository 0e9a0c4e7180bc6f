#pragma once

#include "qz/filtering/ChainedSearchFilter.h"

namespace qz::filtering {

/// A chained copy searches the editor's add-component-type dialog's search text as it stands when
/// the copy is made.
class AddComponentTypeDialogSearchFilter : public ChainedSearchFilter
{
protected:
    qz::string::DynamicString getChainedSearchText() const override;
};

} // namespace qz::filtering
