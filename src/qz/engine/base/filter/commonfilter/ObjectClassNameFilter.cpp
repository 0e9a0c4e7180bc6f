#include "qz/engine/base/filter/commonfilter/ObjectClassNameFilter.h"

#include "qz/engine/base/filter/commonfilter/NamePattern.h"
#include "qz/engine/base/objectbase/IObject.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

namespace qz::engine::base::filter::commonfilter {

bool ObjectClassNameFilter::doesFilterAllow(objectbase::IObject* object) const
{
    if (object == nullptr)
        return false;
    const qz::string::DynamicString& name = object->getObjectClass()->getName();
    // Interned strings: the same text is the same record.
    if (!m_ignoreCase)
        return name == m_className;
    return equalsText(name.toStringView(), m_className.toStringView(), true);
}

} // namespace qz::engine::base::filter::commonfilter
