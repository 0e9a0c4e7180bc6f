#include "qz/engine/base/filter/commonfilter/CustomObjectStringPropertyFilter.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/filter/commonfilter/NamePattern.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstring>

namespace qz::engine::base::filter::commonfilter {

CustomObjectStringPropertyFilter::CustomObjectStringPropertyFilter(const char* propertyName,
                                                                   const qz::string::DynamicString& pattern,
                                                                   bool matchSubstring, bool ignoreCase)
    : m_propertyName(propertyName), m_pattern(pattern), m_matchSubstring(matchSubstring), m_ignoreCase(ignoreCase),
      m_internedPropertyName(qz::string::DynamicString::constructStatic(propertyName))
{
}

bool CustomObjectStringPropertyFilter::doesFilterAllow(objectbase::IObject* object) const
{
    auto* node = dynamic_cast<treebase::IObjectTreeNode*>(object);
    if (node == nullptr)
        return false;
    ObjectProperty* property = node->findPropertyByName(m_internedPropertyName);
    if (property == nullptr)
        return false;

    const std::string_view pattern = m_pattern.toStringView();
    switch (property->getValueType())
    {
    case ObjectProperty::TYPE_DYNAMIC_STRING:
    {
        const qz::string::DynamicString value = property->getDynamicString(node);
        return matchesNamePattern(value.toStringView(), pattern, m_matchSubstring, m_ignoreCase);
    }
    case ObjectProperty::TYPE_TEMPORARY_HEAP_STRING:
    {
        const qz::string::TemporaryHeapString value = property->getTemporaryHeapString(node);
        const std::string_view text(value.getChars() != nullptr ? value.getChars() : "", value.getLength());
        return matchesNamePattern(text, pattern, m_matchSubstring, m_ignoreCase);
    }
    case ObjectProperty::TYPE_TEXT:
    {
        const char* value = property->getText(node);
        return matchesNamePattern(value != nullptr ? std::string_view(value) : std::string_view(), pattern,
                                  m_matchSubstring, m_ignoreCase);
    }
    default:
        return matchesNamePattern(std::string_view(), pattern, m_matchSubstring, m_ignoreCase);
    }
}

} // namespace qz::engine::base::filter::commonfilter
