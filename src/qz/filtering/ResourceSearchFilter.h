#pragma once

#include "qz/filtering/ChainedSearchFilter.h"

namespace qz::filtering {

/// A chained copy searches the editor's resource search text (the resource view) as it stands when
/// the copy is made.
class ResourceSearchFilter : public ChainedSearchFilter
{
protected:
    qz::string::DynamicString getChainedSearchText() const override;
};

} // namespace qz::filtering
