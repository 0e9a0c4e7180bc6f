#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

#include <cstdint>

namespace qz::engine::base::filter::commonfilter {
class ObjectLayerFilter;
}

namespace qz::filtering {

/// A walker filter that passes instances on the layers of its mask (all sixteen when made).
/// Only instances have layers: every other node fails, in all three tests.
class AbstractLayerFilter : public qz::engine::base::treewalker::filter::IWalkerThreadFilter
{
public:
    AbstractLayerFilter();
    ~AbstractLayerFilter() override;

    AbstractLayerFilter(const AbstractLayerFilter&) = delete;
    AbstractLayerFilter& operator=(const AbstractLayerFilter&) = delete;

    /// Replaces the layer test by one for mask.
    void setLayerMask(std::uint32_t mask);
    std::uint32_t getLayerMask() const { return m_layerMask; }

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;
    bool doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const override;

protected:
    bool passesLayerTest(qz::engine::base::objectbase::IObject* object) const;

private:
    std::uint32_t m_layerMask;
    qz::engine::base::filter::commonfilter::ObjectLayerFilter* m_layerTest;
};

} // namespace qz::filtering
