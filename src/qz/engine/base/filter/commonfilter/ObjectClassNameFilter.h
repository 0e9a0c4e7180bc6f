#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes objects whose class has exactly the given name (no anchors).
class ObjectClassNameFilter : public IObjectFilter
{
public:
    ObjectClassNameFilter(const qz::string::DynamicString& className, bool ignoreCase)
        : m_className(className), m_ignoreCase(ignoreCase)
    {
    }

    bool doesFilterAllow(objectbase::IObject* object) const override;

private:
    qz::string::DynamicString m_className;
    bool m_ignoreCase;
};

} // namespace qz::engine::base::filter::commonfilter
