#include "qz/engine/base/filter/commonfilter/ObjectClassNameSubstringFilter.h"

#include "qz/engine/base/filter/commonfilter/NamePattern.h"
#include "qz/engine/base/objectbase/IObject.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

namespace qz::engine::base::filter::commonfilter {

bool ObjectClassNameSubstringFilter::doesFilterAllow(objectbase::IObject* object) const
{
    if (object == nullptr)
        return false;
    return containsText(object->getObjectClass()->getName().toStringView(), m_text.toStringView(), m_ignoreCase);
}

} // namespace qz::engine::base::filter::commonfilter
