#pragma once

#include "qz/engine/base/filter/commonfilter/CustomObjectStringPropertyFilter.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes nodes whose "Name" matches the pattern as a whole (anchors apply).
class ObjectNameFilter : public CustomObjectStringPropertyFilter
{
public:
    ObjectNameFilter(const qz::string::DynamicString& pattern, bool ignoreCase)
        : CustomObjectStringPropertyFilter("Name", pattern, false, ignoreCase)
    {
    }
};

} // namespace qz::engine::base::filter::commonfilter
