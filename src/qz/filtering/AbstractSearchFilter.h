#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::filter {
class IObjectFilter;
}

namespace qz::filtering {

/// A walker filter that passes nodes whose class name, object name or type name contains
/// its search text (letter case ignored). It builds its pieces from the text and owns them;
/// until a text is set it passes every node.
class AbstractSearchFilter : public qz::engine::base::treewalker::filter::IWalkerThreadFilter
{
public:
    AbstractSearchFilter();
    ~AbstractSearchFilter() override;

    AbstractSearchFilter(const AbstractSearchFilter&) = delete;
    AbstractSearchFilter& operator=(const AbstractSearchFilter&) = delete;

    /// Rebuilds the filter for text: one name test per enabled kind of name, any of which
    /// passes a node.
    void setSearchText(const qz::string::DynamicString& text);
    const qz::string::DynamicString& getSearchText() const { return m_searchText; }

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;
    bool doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const override;

protected:
    const qz::engine::base::treewalker::filter::IWalkerThreadFilter& getActiveFilter() const
    {
        return *m_activeFilter;
    }

private:
    void deleteOwnedFilters();
    /// Owns filter, wraps it in a composite walker filter (also owned) and appends that.
    void addNameTest(qz::engine::base::filter::IObjectFilter* filter,
                     qz::container::Vector<const qz::engine::base::treewalker::filter::IWalkerThreadFilter*>& tests);

    qz::string::DynamicString m_searchText;
    bool m_substringMatch = true;
    bool m_caseSensitive = false;
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* m_activeFilter = nullptr;
    qz::container::Vector<qz::engine::base::filter::IObjectFilter*> m_ownedFilters;
    bool m_matchClassNames = true;
    bool m_matchObjectNames = true;
    bool m_matchTypeNames = true;
};

} // namespace qz::filtering
