#include "qz/engine/base/filter/commonfilter/ObjectTypeNameFilter.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/filter/commonfilter/NamePattern.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::base::filter::commonfilter {

ObjectTypeNameFilter::ObjectTypeNameFilter(const qz::string::DynamicString& pattern, bool ignoreCase,
                                           bool matchSubstring, bool /*unused*/)
    : m_pattern(pattern), m_ignoreCase(ignoreCase), m_matchSubstring(matchSubstring)
{
}

bool ObjectTypeNameFilter::doesFilterAllow(objectbase::IObject* object) const
{
    auto* instance = dynamic_cast<InstanceBase*>(object);
    if (instance == nullptr)
        return false;
    objectbase::ObjectManager* manager = instance->getStateObjectManager();
    if (manager == nullptr)
        return false;
    auto* type = dynamic_cast<typebase::TypeBase*>(manager->getObjectByUH(instance->getTypeUH()));
    if (type == nullptr)
        return false;
    return matchesNamePattern(type->getName().toStringView(), m_pattern.toStringView(), m_matchSubstring,
                              m_ignoreCase);
}

} // namespace qz::engine::base::filter::commonfilter
