#include "LuaTestSupport.h"
#include "TreeTestNodes.h"

#include "qz/engine/base/treebase/LuaObjectTreeNodeVector.h"
#include "qz/engine/base/treebase/LuaObjectTreeNodeWithDepthVector.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::engine::base::treebase::test {

namespace {

class NodeVector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = world.lua();
        for (TreeTestNode*& node : nodes)
        {
            node = world.createNode();
            list.pushBack(node);
        }
    }
    void TearDown() override { clearLuaGlobals(L, {"it", "a", "b", "c", "d", "pair", "failed"}); }

    /// A script reference to a Lua-owned container (taking ownership of container).
    qz::script::ScriptObject referenceTo(qz::script::LuaContainer* container)
    {
        qz::script::pushAdoptedObject(L, container, qz::script::LuaContainer::getScriptClass());
        qz::script::ScriptObject reference(L);
        reference.setFromTop(L);
        return reference;
    }

    /// Whether the global name holds the same userdata as node's.
    bool holds(const char* name, IObjectTreeNode* node)
    {
        AbstractEditableObjectTreeNode::pushNode(L, node);
        lua_getglobal(L, name);
        const bool same = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        return same;
    }

    TreeTestWorld world;
    lua_State* L = nullptr;
    TreeTestNode* nodes[3] = {};
    qz::container::Vector<IObjectTreeNode*> list;
};

TEST_F(NodeVector, EmptyResultEndsAtOnceWithoutFailing)
{
    qz::container::Vector<IObjectTreeNode*> empty;
    LuaObjectTreeNodeVectorIterator::pushIterator(L, empty);
    lua_setglobal(L, "it");
    ASSERT_EQ("", runLua(L, "a = it:next(); failed = it:hasInitFailed()"));
    EXPECT_EQ("nil", luaGlobalText(L, "a"));
    EXPECT_EQ("false", luaGlobalText(L, "failed"));
}

TEST_F(NodeVector, YieldsTheNodesInOrderThenNilOnEveryCall)
{
    LuaObjectTreeNodeVectorIterator::pushIterator(L, list);
    list.clear();  // the iterator keeps its own copy
    lua_setglobal(L, "it");
    ASSERT_EQ("", runLua(L, "a = it:next(); b = it:next(); c = it:next(); d = it:next(); d = d or it:next()"));
    EXPECT_TRUE(holds("a", nodes[0]));
    EXPECT_TRUE(holds("b", nodes[1]));
    EXPECT_TRUE(holds("c", nodes[2]));
    EXPECT_EQ("nil", luaGlobalText(L, "d"));
}

TEST_F(NodeVector, NodeDeletedBeforeTheScriptReachesItIsPassedOver)
{
    LuaObjectTreeNodeVectorIterator::pushIterator(L, list);
    lua_setglobal(L, "it");
    world.deleteNode(nodes[1]);
    ASSERT_EQ("", runLua(L, "a = it:next(); b = it:next(); c = it:next()"));
    EXPECT_TRUE(holds("a", nodes[0]));
    EXPECT_TRUE(holds("b", nodes[2]));
    EXPECT_EQ("nil", luaGlobalText(L, "c"));
}

TEST_F(NodeVector, IteratorKeptPastItsManagerReadsAsEnded)
{
    auto other = std::make_unique<TreeTestWorld>();
    qz::container::Vector<IObjectTreeNode*> own;
    own.pushBack(other->createNode());
    own.pushBack(other->createNode());
    LuaObjectTreeNodeVectorIterator::pushIterator(L, own);
    lua_setglobal(L, "it");
    ASSERT_EQ("", runLua(L, "a = it:next()"));
    // The manager goes with its world; the script's iterator once read it after that.
    other.reset();
    ASSERT_EQ("", runLua(L, "b = it:next()"));
    EXPECT_EQ("nil", luaGlobalText(L, "b"));
}

TEST_F(NodeVector, CopiesShareWhatIsLeft)
{
    LuaObjectTreeNodeVectorIterator first(L);
    ASSERT_TRUE(first.takeFrom(referenceTo(new LuaObjectTreeNodeVector(&list))));
    LuaObjectTreeNodeVectorIterator second(first);
    EXPECT_EQ(nodes[0], first.nextNode());
    EXPECT_EQ(nodes[1], second.nextNode());
    EXPECT_EQ(nodes[2], first.nextNode());
    EXPECT_EQ(nullptr, second.nextNode());
}

TEST_F(NodeVector, ContainerOfTheOtherElementTypeFailsInitAndYieldsNothing)
{
    qz::container::Vector<TreeNodeWithDepthPair> pairs;
    pairs.pushBack(TreeNodeWithDepthPair(nodes[0], 0));
    LuaObjectTreeNodeVectorIterator iterator(L);
    ASSERT_TRUE(iterator.takeFrom(referenceTo(new LuaObjectTreeNodeWithDepthVector(&pairs))));
    EXPECT_TRUE(iterator.hasInitFailed());
    EXPECT_EQ(nullptr, iterator.nextNode());

    // Something that is not a container is refused outright.
    lua_pushnumber(L, 5);
    qz::script::ScriptObject number(L);
    number.setFromTop(L);
    EXPECT_FALSE(LuaObjectTreeNodeVectorIterator(L).takeFrom(number));
}

TEST_F(NodeVector, DepthIteratorYieldsNewPairsInOrderThatStayValid)
{
    qz::container::Vector<TreeNodeWithDepthPair> pairs;
    for (std::int32_t i = 0; i < 3; ++i)
        pairs.pushBack(TreeNodeWithDepthPair(nodes[i], i));
    LuaObjectTreeNodeWithDepthVectorIterator::pushIterator(L, pairs);
    lua_setglobal(L, "it");
    ASSERT_EQ("", runLua(L, "pair = it:next(); a = pair:getTreeNode(); b = it:next():getDepth(); c = it:next(); "
                            "d = it:next()"));
    EXPECT_TRUE(holds("a", nodes[0]));
    EXPECT_EQ("1", luaGlobalText(L, "b"));
    EXPECT_EQ("nil", luaGlobalText(L, "d"));
    // The first pair is its own value: later calls did not change it.
    ASSERT_EQ("", runLua(L, "b = pair:getDepth(); c = rawequal(pair, c)"));
    EXPECT_EQ("0", luaGlobalText(L, "b"));
    EXPECT_EQ("false", luaGlobalText(L, "c"));
}

TEST_F(NodeVector, DepthIteratorPassesOverPairsWhoseNodeIsGone)
{
    qz::container::Vector<TreeNodeWithDepthPair> pairs;
    for (std::int32_t i = 0; i < 3; ++i)
        pairs.pushBack(TreeNodeWithDepthPair(nodes[i], i));
    LuaObjectTreeNodeWithDepthVectorIterator iterator(L);
    ASSERT_TRUE(iterator.takeFrom(referenceTo(new LuaObjectTreeNodeWithDepthVector(&pairs))));
    world.deleteNode(nodes[0]);
    EXPECT_EQ(1, iterator.nextPair().getDepth());
    EXPECT_EQ(2, iterator.nextPair().getDepth());
    EXPECT_TRUE(iterator.nextPair().isEnd());
}

} // namespace

} // namespace qz::engine::base::treebase::test
