#include "qz/filtering/AbstractSearchFilter.h"

#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectClassNameFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectClassNameSubstringFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectNameFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectNameSubstringFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectTypeNameFilter.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiAnyPassWalkerThreadFilter.h"

namespace qz::filtering {

namespace commonfilter = qz::engine::base::filter::commonfilter;
namespace walkerfilter = qz::engine::base::treewalker::filter::commonfilter;
using qz::engine::base::filter::IObjectFilter;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;

AbstractSearchFilter::AbstractSearchFilter()
{
    m_activeFilter = new walkerfilter::CompositeWalkerThreadFilter(&commonfilter::AllowAllObjectFilter::getShared(),
                                                                    nullptr);
    m_ownedFilters.pushBack(m_activeFilter);
}

AbstractSearchFilter::~AbstractSearchFilter()
{
    deleteOwnedFilters();
}

void AbstractSearchFilter::deleteOwnedFilters()
{
    for (std::uint32_t i = 0; i < m_ownedFilters.size(); ++i)
        delete m_ownedFilters[i];
    m_ownedFilters.clear();
    m_activeFilter = nullptr;
}

void AbstractSearchFilter::addNameTest(IObjectFilter* filter,
                                       qz::container::Vector<const IWalkerThreadFilter*>& tests)
{
    m_ownedFilters.pushBack(filter);
    auto* wrapper = new walkerfilter::CompositeWalkerThreadFilter(filter, nullptr);
    m_ownedFilters.pushBack(wrapper);
    tests.pushBack(wrapper);
}

void AbstractSearchFilter::setSearchText(const qz::string::DynamicString& text)
{
    deleteOwnedFilters();
    m_searchText = text;

    const bool ignoreCase = !m_caseSensitive;
    qz::container::Vector<const IWalkerThreadFilter*> tests;
    if (m_matchClassNames)
    {
        addNameTest(m_substringMatch ? static_cast<IObjectFilter*>(
                                           new commonfilter::ObjectClassNameSubstringFilter(text, ignoreCase))
                                     : new commonfilter::ObjectClassNameFilter(text, ignoreCase),
                    tests);
    }
    if (m_matchObjectNames)
    {
        addNameTest(m_substringMatch
                        ? static_cast<IObjectFilter*>(new commonfilter::ObjectNameSubstringFilter(text, ignoreCase))
                        : new commonfilter::ObjectNameFilter(text, ignoreCase),
                    tests);
    }
    if (m_matchTypeNames)
        addNameTest(new commonfilter::ObjectTypeNameFilter(text, ignoreCase, m_substringMatch), tests);

    auto* anyTest = new walkerfilter::MultiAnyPassWalkerThreadFilter(tests);
    m_ownedFilters.pushBack(anyTest);
    m_activeFilter = new walkerfilter::CompositeWalkerThreadFilter(anyTest, nullptr);
    m_ownedFilters.pushBack(m_activeFilter);
}

bool AbstractSearchFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    return m_activeFilter->doesFilterAllow(object);
}

bool AbstractSearchFilter::doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return m_activeFilter->doesFilterAllowReport(node);
}

bool AbstractSearchFilter::doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return m_activeFilter->doesFilterAllowChildren(node);
}

} // namespace qz::filtering
