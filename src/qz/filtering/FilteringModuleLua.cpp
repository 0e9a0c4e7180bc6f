// The script functions of FilteringModule: branch walks through a filter resource or a
// multi-level filter string, and single-node tests.

#include "qz/filtering/FilteringModule.h"

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/LuaObjectTreeNodeVector.h"
#include "qz/engine/base/treebase/LuaObjectTreeNodeWithDepthVector.h"
#include "qz/engine/base/treebase/TreeNodeWithDepthPair.h"
#include "qz/engine/base/treewalker/TreeWalkHandle.h"
#include "qz/engine/base/treewalker/TreeWalkerDepthIterator.h"
#include "qz/engine/base/treewalker/TreeWalkerIterator.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/filtering/FilterResource.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>

namespace qz::filtering {

namespace {

using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::engine::base::treebase::IObjectTreeNode;
using qz::engine::base::treebase::TreeNodeWithDepthPair;
using qz::engine::base::treewalker::TreeWalkHandle;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter;

constexpr int WALK_ARGUMENT_COUNT = 5;
constexpr int TEST_ARGUMENT_COUNT = 3;

/// Where the filter of a call comes from: argument 3 is a FilterResource or a multi-level
/// filter string.
enum class FilterSource
{
    Resource,
    MultiLevelString,
};

/// The module, node and filter of a call. Any of them that is nil or of the wrong kind
/// leaves the filter null, which makes the result empty (or false), without an error.
class CallFilter
{
public:
    CallFilter(lua_State* L, FilterSource source)
    {
        m_module = dynamic_cast<FilteringModule*>(AbstractEditableObjectTreeNode::toNode(L, 1, true));
        m_node = AbstractEditableObjectTreeNode::toNode(L, 2, true);
        if (source == FilterSource::Resource)
        {
            auto* resource = dynamic_cast<FilterResource*>(AbstractEditableObjectTreeNode::toNode(L, 3, true));
            if (m_module != nullptr && m_node != nullptr && resource != nullptr)
                m_filter = resource->getFilter();
        }
        else
        {
            const char* text = nullptr;
            if (qz::script::luaToText(L, 3, text) && m_module != nullptr &&
                m_node != nullptr)
            {
                m_multiLevel.reset(m_module->parseNewMultiLevelFilterFromString(text));
                m_filter = m_multiLevel.get();
            }
        }
    }

    FilteringModule* getModule() const { return m_module; }
    IObjectTreeNode* getNode() const { return m_node; }
    /// Null when the call gives an empty result.
    const IWalkerThreadFilter* getFilter() const { return m_filter; }

private:
    FilteringModule* m_module = nullptr;
    IObjectTreeNode* m_node = nullptr;
    const IWalkerThreadFilter* m_filter = nullptr;
    /// A filter built from a string lives for the call only.
    std::unique_ptr<MultiLevelWalkerThreadFilter> m_multiLevel;
};

/// The common part of the four branch walks; raises on a wrong argument count or wrong
/// depth and flag arguments, before anything with a destructor exists.
int walkBranch(lua_State* L, FilterSource source, bool withDepth)
{
    const int received = lua_gettop(L);
    if (received != WALK_ARGUMENT_COUNT)
        return qz::script::raiseArgumentCountError(L, WALK_ARGUMENT_COUNT, received);
    std::int32_t depth = 0;
    if (!qz::script::luaToInt(L, 4, depth))
        return qz::script::raiseArgumentTypeError(L, 4, 4);
    bool includeAncestors = false;
    if (!qz::script::luaToBool(L, 5, includeAncestors))
        return qz::script::raiseArgumentTypeError(L, 5, 5);

    qz::container::Vector<IObjectTreeNode*> nodes;
    qz::container::Vector<TreeNodeWithDepthPair> pairs;
    {
        const CallFilter call(L, source);
        if (call.getFilter() != nullptr)
        {
            // The walk runs to its end while the handle is made.
            const TreeWalkHandle walk(call.getNode(), call.getFilter(), call.getModule()->getEnvironment(),
                                      includeAncestors, std::max(depth, 0), withDepth);
            if (withDepth)
            {
                std::int32_t nodeDepth = -1;
                while (IObjectTreeNode* node = walk.getDepthIterator()->nextWithDepth(nodeDepth))
                    pairs.pushBack(TreeNodeWithDepthPair(node, nodeDepth));
            }
            else
            {
                while (IObjectTreeNode* node = walk.getIterator()->next())
                    nodes.pushBack(node);
            }
        }
    }
    if (withDepth)
        qz::engine::base::treebase::LuaObjectTreeNodeWithDepthVectorIterator::pushIterator(L, pairs);
    else
        qz::engine::base::treebase::LuaObjectTreeNodeVectorIterator::pushIterator(L, nodes);
    return 1;
}

int testNode(lua_State* L, FilterSource source)
{
    const int received = lua_gettop(L);
    if (received != TEST_ARGUMENT_COUNT)
        return qz::script::raiseArgumentCountError(L, TEST_ARGUMENT_COUNT, received);
    bool matches = false;
    {
        const CallFilter call(L, source);
        if (call.getFilter() != nullptr)
            matches = call.getFilter()->doesFilterAllow(call.getNode());
    }
    qz::script::pushValue(L, matches);
    return 1;
}

} // namespace

int FilteringModule::filterTreeBranchForLua(lua_State* L)
{
    return walkBranch(L, FilterSource::Resource, false);
}

int FilteringModule::filterTreeBranchUsingMultiLevelFilterForLua(lua_State* L)
{
    return walkBranch(L, FilterSource::MultiLevelString, false);
}

int FilteringModule::filterTreeBranchWithDepthForLua(lua_State* L)
{
    return walkBranch(L, FilterSource::Resource, true);
}

int FilteringModule::filterTreeBranchUsingMultiLevelFilterWithDepthForLua(lua_State* L)
{
    return walkBranch(L, FilterSource::MultiLevelString, true);
}

int FilteringModule::doesNodeMatchFilterForLua(lua_State* L)
{
    return testNode(L, FilterSource::Resource);
}

int FilteringModule::doesNodeMatchMultiLevelFilterForLua(lua_State* L)
{
    return testNode(L, FilterSource::MultiLevelString);
}

} // namespace qz::filtering
