#pragma once

#include "qz/filtering/AbstractLayerFilter.h"

namespace qz::filtering {

/// A layer filter that stands behind the previous level's filter (next, not owned): each
/// test passes only what next's same test passes and the layer test passes too. Without
/// next it passes nothing.
class ChainedLayerFilter : public AbstractLayerFilter
{
public:
    ChainedLayerFilter() = default;

    void setNext(const qz::engine::base::treewalker::filter::IWalkerThreadFilter* next) { m_next = next; }
    const qz::engine::base::treewalker::filter::IWalkerThreadFilter* getNext() const { return m_next; }

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;
    bool doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return false; }
    /// A new ChainedLayerFilter behind previous, with getChainedLayerMask as its mask.
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* createChained(
        qz::engine::base::treewalker::filter::IWalkerThreadFilter* previous) const override;

protected:
    /// The mask a chained copy gets: this filter's own.
    virtual std::uint32_t getChainedLayerMask() const { return getLayerMask(); }

private:
    const qz::engine::base::treewalker::filter::IWalkerThreadFilter* m_next = nullptr;
};

} // namespace qz::filtering
