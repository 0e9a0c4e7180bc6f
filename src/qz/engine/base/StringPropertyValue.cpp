#include "qz/engine/base/StringPropertyValue.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

namespace qz::engine::base {

StringPropertyText getStringPropertyValue(const treebase::IObjectTreeNode* obj, const ObjectProperty& property,
                                          bool* isString)
{
    StringPropertyText text;
    bool stringKind = true;
    switch (property.getValueType())
    {
    case ObjectProperty::TYPE_DYNAMIC_STRING:
    {
        const qz::string::DynamicString value = property.getDynamicString(obj);
        text.appendChars(value.getChars(), static_cast<std::uint32_t>(value.getLength()));
        break;
    }
    case ObjectProperty::TYPE_TEMPORARY_HEAP_STRING:
    {
        const qz::string::TemporaryHeapString value = property.getTemporaryHeapString(obj);
        text.appendChars(value.getChars(), value.getLength());
        break;
    }
    default:
        stringKind = false;
        break;
    }
    if (isString != nullptr)
        *isString = stringKind;
    return text;
}

} // namespace qz::engine::base
