#pragma once

#include "qz/filtering/ChainedSearchFilter.h"

namespace qz::filtering {

/// A chained copy searches the editor's instance search text (the instance view) as it stands when
/// the copy is made.
class InstanceSearchFilter : public ChainedSearchFilter
{
protected:
    qz::string::DynamicString getChainedSearchText() const override;
};

} // namespace qz::filtering
