#pragma once

#include <cstdint>

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::treewalker {

class IWalkerThreadListener;
namespace filter {
class IWalkerThreadFilter;
}

/// Report orders: children before their parent; parent first; parent first even when
/// ancestors are included (delivered through a reversed buffer); 3 and 5 behave as 1 (5 is
/// what slices of an order-4 walk get).
constexpr std::int32_t REPORT_CHILDREN_FIRST = 1;
constexpr std::int32_t REPORT_PARENT_FIRST = 2;
constexpr std::int32_t REPORT_PARENT_FIRST_WITH_ANCESTORS = 4;
/// Child orders: natural order in the delivered result; reversed; (1 and others) natural
/// visiting without compensating a reversed delivery.
constexpr std::int32_t CHILDREN_NATURAL = 3;
constexpr std::int32_t CHILDREN_REVERSED = 4;
constexpr std::int32_t CHILDREN_UNCOMPENSATED = 1;

/// The depth budget a walker starts with.
constexpr std::int32_t DEFAULT_MAX_DEPTH = 99999;

/// Visits a branch of a tree below a root, asks a walker filter which nodes to report and
/// where to descend, and reports the chosen nodes to a listener. A walk runs on the thread
/// that starts it and is complete when start returns.
class ITreeWalker
{
public:
    virtual ~ITreeWalker() = default;

    virtual void setRoot(treebase::IObjectTreeNode* root) = 0;
    /// Not owned.
    virtual void setFilter(const filter::IWalkerThreadFilter* filter) = 0;
    /// Not owned.
    virtual void setListener(IWalkerThreadListener* listener) = 0;
    /// Also report every node whose branch reported something.
    virtual void setIncludeAncestors(bool includeAncestors) = 0;
    /// Depth budget of the root: 0 reports at most the root.
    virtual void setMaxDepth(std::int32_t maxDepth) = 0;
    virtual void setOrder(std::int32_t reportOrder, std::int32_t childOrder) = 0;
    virtual void start() = 0;
    virtual bool isFinished() const = 0;
    virtual void waitUntilFinished() = 0;
    /// Called by waiting consumers between looks at their queue; does nothing.
    virtual void poll() = 0;
    /// Releases what start created.
    virtual void finish() = 0;
    /// start, waitUntilFinished, finish.
    virtual void walk() = 0;
};

} // namespace qz::engine::base::treewalker
