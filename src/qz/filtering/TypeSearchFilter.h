#pragma once

#include "qz/filtering/ChainedSearchFilter.h"

namespace qz::filtering {

/// A chained copy searches the editor's type search text (the type view) as it stands when the copy
/// is made.
class TypeSearchFilter : public ChainedSearchFilter
{
protected:
    qz::string::DynamicString getChainedSearchText() const override;
};

} // namespace qz::filtering
