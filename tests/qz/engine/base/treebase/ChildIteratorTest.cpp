#include "LuaTestSupport.h"
#include "TreeTestNodes.h"

#include "qz/engine/base/treebase/ChildIterator.h"
#include "qz/engine/base/treebase/TreeNodeWithDepthPair.h"
#include "qz/script/ScriptClass.h"

#include <gtest/gtest.h>

namespace qz::engine::base::treebase::test {

namespace {

class ChildIteratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = world.createNode();
        for (TreeTestNode*& child : children)
        {
            child = world.createNode();
            parent->addChild(child);
        }
    }
    void TearDown() override { clearLuaGlobals(world.lua(), {"it", "pair", "node", "first", "second"}); }

    TreeTestWorld world;
    TreeTestNode* parent = nullptr;
    TreeTestNode* children[3] = {};
};

TEST_F(ChildIteratorTest, WalksTheChildrenInOrderAndPassesOverDeletedOnes)
{
    ChildIterator iterator(parent);
    world.deleteNode(children[1]);
    EXPECT_EQ(children[0], iterator.next());
    EXPECT_EQ(children[2], iterator.next());
    EXPECT_EQ(nullptr, iterator.next());
    EXPECT_EQ(nullptr, iterator.next());
    EXPECT_EQ(nullptr, ChildIterator(nullptr).next());
}

TEST_F(ChildIteratorTest, OutlivesItsParentAndItsChildren)
{
    ChildIterator iterator(parent);
    world.deleteNode(parent);
    EXPECT_EQ(children[0], iterator.next());
    world.deleteNode(children[1]);
    world.deleteNode(children[2]);
    EXPECT_EQ(nullptr, iterator.next());
}

TEST_F(ChildIteratorTest, LuaNextGivesEachChildThenNil)
{
    lua_State* L = world.lua();
    ChildIterator::pushToLua(L, parent);
    lua_setglobal(L, "it");
    ASSERT_EQ("", runLua(L, "first = it:next(); second = it:next(); it:next(); node = it:next()"));
    AbstractEditableObjectTreeNode::pushNode(L, children[0]);
    lua_getglobal(L, "first");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_pop(L, 2);
    EXPECT_EQ("nil", luaGlobalText(L, "node"));
    const std::string message = runLua(L, "it:next(1)");
    EXPECT_NE(std::string::npos, message.find("expects 0 arguments, received 1.")) << message;
    const std::string foreign = runLua(L, "it.next(5)");
    EXPECT_NE(std::string::npos, foreign.find("Object must not be const.")) << foreign;
}

TEST(TreeNodeWithDepthPair, DefaultPairHasNoNodeAndDepthMinusOne)
{
    TreeTestWorld world;
    lua_State* L = world.lua();
    qz::script::pushAdoptedObject(L, new TreeNodeWithDepthPair, TreeNodeWithDepthPair::getScriptClass());
    lua_setglobal(L, "pair");
    ASSERT_EQ("", runLua(L, "node = pair:getTreeNode(); depth = pair:getDepth()"));
    EXPECT_EQ("nil", luaGlobalText(L, "node"));
    EXPECT_EQ("-1", luaGlobalText(L, "depth"));
    EXPECT_EQ("nil", (runLua(L, "node = TreeNodeWithDepthPair.getTreeNode(5)"), luaGlobalText(L, "node")));
    EXPECT_TRUE(TreeNodeWithDepthPair().isEnd());
    clearLuaGlobals(L, {"pair", "node", "depth"});
}

TEST(TreeNodeWithDepthPair, PairKeptByAScriptReadsNilOnceItsNodeIsDeleted)
{
    TreeTestWorld world;
    lua_State* L = world.lua();
    TreeTestNode* node = world.createNode();
    qz::script::pushAdoptedObject(L, new TreeNodeWithDepthPair(node, 2), TreeNodeWithDepthPair::getScriptClass());
    lua_setglobal(L, "pair");
    ASSERT_EQ("", runLua(L, "first = pair:getTreeNode()"));
    AbstractEditableObjectTreeNode::pushNode(L, node);
    lua_getglobal(L, "first");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_pop(L, 2);
    clearLuaGlobals(L, {"first"});

    world.deleteNode(node);
    ASSERT_EQ("", runLua(L, "first = pair:getTreeNode(); depth = pair:getDepth()"));
    EXPECT_EQ("nil", luaGlobalText(L, "first"));
    EXPECT_EQ("2", luaGlobalText(L, "depth"));
    clearLuaGlobals(L, {"pair", "first", "depth"});
}

} // namespace

} // namespace qz::engine::base::treebase::test
