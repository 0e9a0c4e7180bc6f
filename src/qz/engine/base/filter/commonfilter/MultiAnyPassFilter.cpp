#include "qz/engine/base/filter/commonfilter/MultiAnyPassFilter.h"

namespace qz::engine::base::filter::commonfilter {

MultiAnyPassFilter::MultiAnyPassFilter(std::initializer_list<const IObjectFilter*> members)
{
    for (const IObjectFilter* member : members)
        m_members.pushBack(member);
}

bool MultiAnyPassFilter::doesFilterAllow(objectbase::IObject* object) const
{
    for (std::uint32_t i = 0; i < m_members.size(); ++i)
    {
        if (m_members[i]->doesFilterAllow(object))
            return true;
    }
    return false;
}

} // namespace qz::engine::base::filter::commonfilter
