#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::filter::commonfilter {

/// Passes tree nodes whose property of the given name has a text that matches the pattern
/// (matchesNamePattern). Properties that hold no text are read as the empty text; a node
/// without the property, and any object that is no tree node, fails.
class CustomObjectStringPropertyFilter : public IObjectFilter
{
public:
    /// propertyName is kept, not copied: a text that lives for the whole run.
    CustomObjectStringPropertyFilter(const char* propertyName, const qz::string::DynamicString& pattern,
                                     bool matchSubstring, bool ignoreCase);

    bool doesFilterAllow(objectbase::IObject* object) const override;

    const qz::string::DynamicString& getPattern() const { return m_pattern; }

private:
    const char* m_propertyName;
    qz::string::DynamicString m_pattern;
    bool m_matchSubstring;
    bool m_ignoreCase;
    /// The interned name, as properties are looked up by interned name.
    qz::string::DynamicString m_internedPropertyName;
};

} // namespace qz::engine::base::filter::commonfilter
