#pragma once

#include "qz/engine/base/filter/commonfilter/CustomObjectStringPropertyFilter.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes nodes whose "Name" contains the pattern (anchors apply).
class ObjectNameSubstringFilter : public CustomObjectStringPropertyFilter
{
public:
    ObjectNameSubstringFilter(const qz::string::DynamicString& pattern, bool ignoreCase)
        : CustomObjectStringPropertyFilter("Name", pattern, true, ignoreCase)
    {
    }
};

} // namespace qz::engine::base::filter::commonfilter
