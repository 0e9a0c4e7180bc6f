#include "qz/engine/base/filter/commonfilter/ObjectInheritsClassIdFilter.h"

#include "qz/engine/base/objectbase/IObject.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

namespace qz::engine::base::filter::commonfilter {

bool ObjectInheritsClassIdFilter::doesFilterAllow(objectbase::IObject* object) const
{
    return object != nullptr && object->getObjectClass()->isOfClassId(m_classId);
}

} // namespace qz::engine::base::filter::commonfilter
