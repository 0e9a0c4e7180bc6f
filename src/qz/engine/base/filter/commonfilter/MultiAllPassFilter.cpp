#include "qz/engine/base/filter/commonfilter/MultiAllPassFilter.h"

namespace qz::engine::base::filter::commonfilter {

MultiAllPassFilter::MultiAllPassFilter(std::initializer_list<const IObjectFilter*> members)
{
    for (const IObjectFilter* member : members)
        m_members.pushBack(member);
}

bool MultiAllPassFilter::doesFilterAllow(objectbase::IObject* object) const
{
    for (std::uint32_t i = 0; i < m_members.size(); ++i)
    {
        if (!m_members[i]->doesFilterAllow(object))
            return false;
    }
    return true;
}

} // namespace qz::engine::base::filter::commonfilter
