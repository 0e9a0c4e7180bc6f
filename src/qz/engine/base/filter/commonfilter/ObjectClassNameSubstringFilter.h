#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes objects whose class name contains the text (no anchors); an empty text passes
/// every object.
class ObjectClassNameSubstringFilter : public IObjectFilter
{
public:
    ObjectClassNameSubstringFilter(const qz::string::DynamicString& text, bool ignoreCase)
        : m_text(text), m_ignoreCase(ignoreCase)
    {
    }

    bool doesFilterAllow(objectbase::IObject* object) const override;

private:
    qz::string::DynamicString m_text;
    bool m_ignoreCase;
};

} // namespace qz::engine::base::filter::commonfilter
