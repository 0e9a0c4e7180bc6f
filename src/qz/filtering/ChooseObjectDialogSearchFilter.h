#pragma once

#include "qz/filtering/ChainedSearchFilter.h"

namespace qz::filtering {

/// A chained copy searches the editor's choose-object dialog's search text as it stands when the
/// copy is made.
class ChooseObjectDialogSearchFilter : public ChainedSearchFilter
{
protected:
    qz::string::DynamicString getChainedSearchText() const override;
};

} // namespace qz::filtering
