#include "TreeTestNodes.h"

#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::treebase::test {

namespace {

const std::string GET_PROPERTY = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::getProperty - ";
const std::string SET_PROPERTY = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::setPropertyFromLua - ";

class TreeNodeLua : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = world.lua();
        top = lua_gettop(L);
        node = world.createNode();
        ASSERT_NE(nullptr, node);
        setGlobalNode("node", node);
    }
    void TearDown() override
    {
        for (const char* name : {"node", "child", "result", "guid", "constNode"})
        {
            lua_pushnil(L);
            lua_setglobal(L, name);
        }
        lua_gc(L, LUA_GCCOLLECT, 0);
        EXPECT_EQ(top, lua_gettop(L));
    }

    void setGlobalNode(const char* name, IObjectTreeNode* value)
    {
        AbstractEditableObjectTreeNode::pushNode(L, value);
        lua_setglobal(L, name);
    }

    /// Runs code; the error message, or "" when it ran.
    std::string run(const char* code)
    {
        return qz::script::test::runChunk(L, code);
    }

    /// The global result after running code that sets it.
    std::string resultText(const char* code)
    {
        EXPECT_EQ("", run(code));
        lua_getglobal(L, "result");
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : (lua_toboolean(L, -1) ? "true" : "false");
        lua_pop(L, 1);
        return text;
    }

    TreeTestWorld world;
    lua_State* L = nullptr;
    int top = 0;
    TreeTestNode* node = nullptr;
};

TEST_F(TreeNodeLua, PropertyIndexOutOfBoundsRaisesTheGetPropertyMessage)
{
    for (const char* code : {"node:getPropertyValue(-1)", "node:getPropertyValue(16)", "node:getPropertyName(99)",
                             "node:getPropertyTypeString(-1)"})
        EXPECT_EQ(GET_PROPERTY + "Object property index out of bounds.", run(code)) << code;
    EXPECT_EQ(GET_PROPERTY + "Attempt to get property from invalid class",
              run("node.getPropertyValue(5, 7)"));
}

TEST_F(TreeNodeLua, SetPropertyValueOfTheWrongTypeRaisesInvalidParameter)
{
    EXPECT_EQ(SET_PROPERTY + "Invalid parameter for TreeTestNode property \"Health\" (expecting Float)",
              run("node:setPropertyValue(7, {})"));
    EXPECT_FLOAT_EQ(10.0f, node->health);
    EXPECT_EQ(SET_PROPERTY + "Invalid property.", run("node:setPropertyValue(40, 1)"));
    // Enums take no value from scripts.
    EXPECT_EQ(SET_PROPERTY + "Invalid parameter for TreeTestNode property \"Mood\" (expecting Enum)",
              run("node:setPropertyValue(15, 2)"));
}

TEST_F(TreeNodeLua, SetPropertyValueSetsThroughTheSetterAndGetPropertyValueReads)
{
    node->changedProperties.clear();
    EXPECT_EQ("", run("node:setPropertyValue(7, 5.5)"));
    EXPECT_FLOAT_EQ(5.5f, node->health);
    ASSERT_FALSE(node->changedProperties.empty());
    EXPECT_EQ(TreeTestNode::HEALTH, node->changedProperties.back());
    EXPECT_EQ("5.5", resultText("result = tostring(node:getPropertyValue(7))"));
    // Indices are truncated toward zero.
    EXPECT_EQ("", run("node:setPropertyValue(8.9, 3)"));
    EXPECT_EQ(3, node->count);
    // ClassName takes the value and keeps the class's name.
    EXPECT_EQ("", run("node:setPropertyValue(1, 'Other')"));
    EXPECT_EQ("TreeTestNode", resultText("result = node:getPropertyValue(1)"));
}

TEST_F(TreeNodeLua, SetPropertyValueOnAConstNodeRaisesTheConstMessage)
{
    qz::script::pushConstReference(L, node, TreeTestNode::getScriptClass());
    lua_setglobal(L, "constNode");
    const std::string message = run("constNode:setPropertyValue(7, 1)");
    EXPECT_NE(std::string::npos, message.find("called for object of invalid type. Object must not be const."))
        << message;
    EXPECT_EQ("", run("result = constNode:getPropertyValue(7)"));
}

TEST_F(TreeNodeLua, GuidPropertySetFromLuaGoesThroughTheManagerAsSetGUIDDoes)
{
    const GUID guid = GUID::makeSequential(9, 777, false);
    qz::script::pushValueCopy(L, guid);
    lua_setglobal(L, "guid");
    EXPECT_EQ("", run("node:setPropertyValue(0, guid)"));
    EXPECT_EQ(guid, node->getGUID());
    EXPECT_EQ(node, world.manager.getObjectByGUID(guid));
    EXPECT_NE(0u, node->getFlags() & objectbase::CLASS_FLAG_HAS_GUID);
    EXPECT_EQ("true", resultText("result = node:getGUID() == guid"));
}

TEST_F(TreeNodeLua, OneNodePushedTwiceIsOneUserdata)
{
    AbstractEditableObjectTreeNode::pushNode(L, node);
    AbstractEditableObjectTreeNode::pushNode(L, node);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_pop(L, 2);

    TreeTestNode* child = world.createNode();
    node->addChild(child);
    setGlobalNode("child", child);
    EXPECT_EQ("true", resultText("result = rawequal(child:getParent(), node) and rawequal(child:getParent(), "
                                 "child:getParent())"));
    EXPECT_EQ("true", resultText("result = node:getParent() == nil"));
}

TEST_F(TreeNodeLua, NodePropertiesReadAsEveryNodeAnswers)
{
    EXPECT_EQ("0", resultText("result = tostring(node:findPropertyIndexByName('Guid'))"));
    EXPECT_EQ("-1", resultText("result = tostring(node:findPropertyIndexByName('Nope'))"));
    EXPECT_EQ("0 0 false false",
              resultText("result = tostring(node:getPropertyValue(3)) .. ' ' .. tostring(node:getPropertyValue(4)) .. "
                         "' ' .. tostring(node:getPropertyValue(5)) .. ' ' .. tostring(node:getPropertyValue(6))"));
    EXPECT_EQ("Float Health Hit points",
              resultText("result = node:getPropertyTypeString(7) .. ' ' .. node:getPropertyName(7) .. ' ' .. "
                         "node:getPropertyDescription(7)"));
    EXPECT_EQ("NoSave", resultText("result = node:getPropertyStringFlags(11)"));
    EXPECT_EQ("0", resultText("result = tostring(#node:getEnumPropertyStrings(7))"));
    EXPECT_EQ("3 velanbase.gameplay.Calm [] velanbase.gameplay.Angry",
              resultText("local t = node:getEnumPropertyStrings(15); result = #t .. ' ' .. t[1] .. ' [' .. t[2] .. "
                         "'] ' .. t[3]"));
    EXPECT_EQ(std::to_string(TreeTestNode::PROPERTY_COUNT), resultText("result = tostring(node:getNumProperties())"));
}

TEST_F(TreeNodeLua, ClassQueriesAnswerForTheClassAndItsAncestors)
{
    EXPECT_EQ("true", resultText("result = node:isInheritedByClassName('AbstractEditableObjectTreeNode')"));
    EXPECT_EQ("false", resultText("result = node:isInheritedByClassName('NamedTreeTestNode')"));
    EXPECT_EQ("false", resultText("result = node.isInheritedByClassName(5, 'TreeTestNode')"));
    EXPECT_EQ("true", resultText("result = node:isInheritedByClassId(node:getClassId())"));
    EXPECT_EQ("true", resultText("result = node:isInherited(node:getObjectClass())"));
    EXPECT_EQ("true", resultText("result = node:getUnifiedHandle() == node:getUnifiedHandle()"));
}

TEST_F(TreeNodeLua, FlagFunctionsReadAndWriteTheNodeFlags)
{
    node->setStringFlags("EditorHide", false);
    EXPECT_EQ("EditorHide", resultText("result = node:getStringFlags()"));
    EXPECT_EQ("", run("node:setNoSave(true)"));
    EXPECT_NE(0u, node->getFlags() & objectbase::CLASS_FLAG_NO_SAVE);
    EXPECT_EQ("", run("node:setNoSave(false)"));
    EXPECT_EQ(0u, node->getFlags() & objectbase::CLASS_FLAG_NO_SAVE);

    EXPECT_EQ("true", resultText("result = node:isPropertyValueInherited(7)"));
    node->setPropertyFlags(TreeTestNode::HEALTH, AbstractEditableObjectTreeNode::PROPERTY_NOT_INHERITED);
    EXPECT_EQ("false", resultText("result = node:isPropertyValueInherited(7)"));
    // An index without a word reads as inherited rather than reading past the words.
    EXPECT_EQ("true", resultText("result = node:isPropertyValueInherited(1000)"));
}

TEST_F(TreeNodeLua, ConnectSignalConnectsTheClassSignalAtTheIndex)
{
    ASSERT_EQ("", run("hits = 0; result = node:connectSignal(0, function(event) hits = hits + 1 end)"));
    node->touchedSignal.emit(*node);
    node->touchedSignal.emit(*node);
    EXPECT_EQ("2", resultText("result = tostring(hits)"));
    EXPECT_EQ("true", resultText("result = node:connectSignal(1, function() end) == nil"));
    EXPECT_EQ("true", resultText("result = node:connectSignal(-1, function() end) == nil"));
    EXPECT_EQ("true", resultText("result = node.connectSignal(5, 0, function() end) == nil"));
    EXPECT_EQ("", run("hits = nil"));
}

TEST_F(TreeNodeLua, WrongArgumentCountsUseTheBridgeMessages)
{
    const std::string message = run("node:getNumProperties(1)");
    EXPECT_NE(std::string::npos, message.find("getNumProperties expects 0 arguments, received 1.")) << message;
    const std::string valueMessage = run("node:getPropertyValue()");
    EXPECT_NE(std::string::npos, valueMessage.find("getPropertyValue expects 2 arguments, received 1."))
        << valueMessage;
}

TEST_F(TreeNodeLua, DumpListsTheDescriptionAndEveryProperty)
{
    const std::string text = resultText("result = tostring(node)");
    EXPECT_EQ(0u, text.rfind(node->getDescription().getChars(), 0)) << text;
    EXPECT_NE(std::string::npos, text.find("\nHealth = 10\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\nClassName = \"TreeTestNode\"\n")) << text;
}

TEST_F(TreeNodeLua, ScriptsHoldingADeletedNodeReadItAsGone)
{
    const GUID guid = node->getGUID();
    EXPECT_EQ("", run("result = node:getGUID()"));
    world.deleteNode(node);
    lua_getglobal(L, "result");
    const GUID* held = qz::script::readValueObject<const GUID>(L, -1);
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(guid, *held);
    lua_pop(L, 1);
    // The node's userdata no longer names an object.
    const std::string message = run("node:getNumProperties()");
    EXPECT_NE(std::string::npos, message.find("called for object of invalid type.")) << message;
    EXPECT_EQ(GET_PROPERTY + "Attempt to get property from invalid class", run("node:getPropertyValue(7)"));
}

} // namespace

} // namespace qz::engine::base::treebase::test
