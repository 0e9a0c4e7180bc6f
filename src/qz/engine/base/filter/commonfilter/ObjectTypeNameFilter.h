#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes instances (components included) whose type, found by the instance's type handle
/// in the state-level object manager of its environment, has a name that matches the
/// pattern (matchesNamePattern).
class ObjectTypeNameFilter : public IObjectFilter
{
public:
    /// The fourth argument is taken for the callers' sake and has no effect.
    ObjectTypeNameFilter(const qz::string::DynamicString& pattern, bool ignoreCase, bool matchSubstring,
                         bool unused = false);

    bool doesFilterAllow(objectbase::IObject* object) const override;

private:
    qz::string::DynamicString m_pattern;
    bool m_ignoreCase;
    bool m_matchSubstring;
};

} // namespace qz::engine::base::filter::commonfilter
